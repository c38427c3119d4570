#pragma once
// How a caller waits for a background job, such as a web transfer on its worker thread.
//
// The worker signals a Completion when it has finished. The caller waits through a Waiter: the
// plain one simply blocks; the desktop program's waiter keeps the window working (it runs the
// event loop until the completion or the deadline arrives, and the completion's wake hook lets it
// leave the loop the moment the worker ends).
//
// A Waiter may return early (for example after handling a burst of window events); callers loop
// until the completion is signalled or their own deadline has passed, so no amount of events can
// stretch a deadline.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace qiming {

using WaitClock = std::chrono::steady_clock;

class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  // Marks the job as finished, wakes every plain waiter and calls the wake hook, if any. Called
  // once, from the worker thread.
  void signal();
  bool isSignalled() const;

  // Blocks until signalled or until the deadline; true when signalled.
  bool waitUntil(WaitClock::time_point deadline);

  // A function called on the signalling thread right after the job has finished (or at once, on
  // the calling thread, when it has already finished). It must be quick and thread-safe, such as
  // posting an event to a window thread. Pass an empty function to remove it; once that call has
  // returned, the hook is no longer running and will not be called again.
  void setWakeHook(std::function<void()> hook);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
  std::function<void()> hook_;
};

class Waiter {
 public:
  virtual ~Waiter() = default;
  // Waits for `done` until `deadline`. Returns true when the job has finished. May return false
  // before the deadline; the caller then checks the time and waits again.
  virtual bool waitUntil(Completion& done, WaitClock::time_point deadline) = 0;
};

// Blocks the calling thread; for the core, the command line and the tests.
class PlainWaiter final : public Waiter {
 public:
  bool waitUntil(Completion& done, WaitClock::time_point deadline) override;
};

// The waiter used by callers that do not name one. It is a PlainWaiter until the desktop program
// installs its own at start-up (before any transfer starts). The installed waiter must outlive
// every transfer; pass nullptr to go back to the plain one.
Waiter& defaultWaiter();
void setDefaultWaiter(Waiter* waiter);

}  // namespace qiming
