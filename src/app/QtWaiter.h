#pragma once
// The desktop program's Waiter: on the window thread it keeps the window working while a web
// transfer runs (it runs the event loop until the transfer ends or the deadline comes); on any
// other thread it simply blocks.
#include "platform/Waiter.h"

namespace qiming {

class QtWaiter final : public Waiter {
 public:
  bool waitUntil(Completion& done, WaitClock::time_point deadline) override;
};

}  // namespace qiming
