#include "online/HttpTransfer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "online/HttpModule.h"

namespace qiming {
namespace {

// Owns the transfer workers. A worker that has finished is joined (on the next start, and at
// exit), so that no worker thread is still winding down while the process ends: a thread ending
// during the exit's own clean-up (the leak check of a sanitized build stops every thread) can
// hang the process. At exit, workers still running are told to stop and waited for a little;
// those that outlast the wait (an abandoned exchange) are left to the operating system.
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
    for (Worker& w : workers_) {
      if (*w.finished)
        w.thread.join();
      else
        w.thread.detach();
    }
  }
  // Runs `body` on a new worker; false when no thread can be made.
  template <class Body>
  bool start(Body body) {
    auto finished = std::make_shared<bool>(false);
    std::lock_guard lock(mutex_);
    reapFinished();
    workers_.reserve(workers_.size() + 1);  // so that keeping the new thread cannot throw
    try {
      std::thread thread([this, finished, body = std::move(body)]() mutable {
        body();
        std::lock_guard lock(mutex_);
        *finished = true;
        --active_;
        cv_.notify_all();
      });
      workers_.push_back({std::move(thread), std::move(finished)});
    } catch (const std::system_error&) {
      return false;
    }
    ++active_;
    return true;
  }
  int active() {
    std::lock_guard lock(mutex_);
    return active_;
  }
  const std::atomic<bool>& stoppingFlag() const { return stopping_; }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<bool> finished;  // written under mutex_
  };
  // Called under mutex_.
  void reapFinished() {
    std::erase_if(workers_, [](Worker& w) {
      if (!*w.finished) return false;
      w.thread.join();  // it has only its return left
      return true;
    });
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Worker> workers_;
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

  const bool started = WorkerRegistry::instance().start([exchange] {
    TransferResult r = runTransfer(exchange->job, exchange->cancel);
    // An abandoned exchange keeps nothing: its caller has gone.
    if (!exchange->cancel.load()) exchange->result = std::move(r);
    exchange->done.signal();
  });
  if (!started) return std::make_unique<TransferResult>();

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
