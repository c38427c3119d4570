#include <atomic>

#include "platform/Waiter.h"

namespace qiming {

void Completion::signal() {
  std::lock_guard lock(mutex_);
  signalled_ = true;
  cv_.notify_all();
  // Called under the lock, so that setWakeHook({}) returning means the hook is not running.
  if (hook_) hook_();
}

bool Completion::isSignalled() const {
  std::lock_guard lock(mutex_);
  return signalled_;
}

bool Completion::waitUntil(WaitClock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return cv_.wait_until(lock, deadline, [this] { return signalled_; });
}

void Completion::setWakeHook(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
  if (signalled_ && hook_) hook_();
}

bool PlainWaiter::waitUntil(Completion& done, WaitClock::time_point deadline) {
  return done.waitUntil(deadline);
}

namespace {
std::atomic<Waiter*> installedWaiter{nullptr};
}

Waiter& defaultWaiter() {
  static PlainWaiter plain;
  Waiter* w = installedWaiter.load();
  return w ? *w : plain;
}

void setDefaultWaiter(Waiter* waiter) { installedWaiter.store(waiter); }

}  // namespace qiming
