#include "online/HttpTransfer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "online/HttpModule.h"

namespace qiming {
namespace {

// Keeps count of the workers, and at exit tells those still running to stop and waits a little
// for them, so that no worker outlives the process's own clean-up.
class WorkerRegistry {
 public:
  static WorkerRegistry& instance() {
    static WorkerRegistry registry;
    return registry;
  }
  ~WorkerRegistry() {
    stopping_ = true;
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(5), [this] { return active_ == 0; });
  }
  void enter() {
    std::lock_guard lock(mutex_);
    ++active_;
  }
  void leave() {
    std::lock_guard lock(mutex_);
    --active_;
    cv_.notify_all();
  }
  int active() {
    std::lock_guard lock(mutex_);
    return active_;
  }
  const std::atomic<bool>& stoppingFlag() const { return stopping_; }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int active_ = 0;
  std::atomic<bool> stopping_{false};
};

}  // namespace

TransferResult runTransfer(const TransferJob& job, const std::atomic<bool>& cancel) {
  HttpModuleEntry* transfer = httpModule();
  TransferResult result;
  if (transfer) transfer(job, cancel, WorkerRegistry::instance().stoppingFlag(), result);
  return result;
}

namespace {

struct Exchange {
  TransferJob job;
  TransferResult result;
  std::atomic<bool> cancel{false};
  Completion done;
};

}  // namespace

std::unique_ptr<TransferResult> transferAndWait(TransferJob job, Waiter& waiter,
                                                std::chrono::milliseconds limit) {
  auto exchange = std::make_shared<Exchange>();
  job.limit = limit;
  exchange->job = std::move(job);
  const auto deadline = WaitClock::now() + limit;

  WorkerRegistry& registry = WorkerRegistry::instance();
  registry.enter();
  try {
    std::thread([exchange, &registry] {
      TransferResult r = runTransfer(exchange->job, exchange->cancel);
      // An abandoned exchange keeps nothing: its caller has gone.
      if (!exchange->cancel.load()) exchange->result = std::move(r);
      exchange->done.signal();
      registry.leave();
    }).detach();
  } catch (const std::system_error&) {
    registry.leave();
    return std::make_unique<TransferResult>();
  }

  while (!waiter.waitUntil(exchange->done, deadline)) {
    if (WaitClock::now() >= deadline) break;
  }
  if (!exchange->done.isSignalled()) {
    exchange->cancel.store(true);
    return nullptr;
  }
  return std::make_unique<TransferResult>(std::move(exchange->result));
}

int runningTransferWorkers() { return WorkerRegistry::instance().active(); }

}  // namespace qiming
