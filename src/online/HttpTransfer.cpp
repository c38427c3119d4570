#include "online/HttpTransfer.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "online/HttpModule.h"

namespace qiming {
namespace {

// Owns the transfer workers. No worker thread may still be ending while the process exits:
// the libraries' exit handlers (OpenSSL's among them) free the per-thread state that a thread's
// own ending frees too. So the caller of an exchange that finished joins its worker before it
// goes on, and the workers left (abandoned exchanges) are stopped and waited for by an exit
// handler registered after the HTTP library's own, which therefore runs before them.
class WorkerRegistry {
 public:
  // A started worker, to join once its body has returned.
  using Token = std::shared_ptr<bool>;  // whether the body has returned, written under mutex_

  // Never destroyed: a worker left behind at the process's exit (one that outlived the exit's
  // wait) still finds its registry when its body returns.
  static WorkerRegistry& instance() {
    static auto* registry = new WorkerRegistry;
    return *registry;
  }
  // Stops the workers at the process's exit; the first call does it, the later ones return.
  static void finishAtExit() { instance().finish(kExitWait); }
  // How long the process's exit waits for abandoned workers.
  static constexpr std::chrono::seconds kExitWait{5};

  // Runs `body` on a new worker; nullptr when no thread can be made.
  template <class Body>
  Token start(Body body) {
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
      workers_.push_back({std::move(thread), finished});
    } catch (const std::system_error&) {
      return nullptr;
    }
    ++active_;
    return finished;
  }
  // Waits for the worker's thread to end. Only for a worker whose body is known to be returning
  // (its exchange has signalled), which leaves it nothing but its ending.
  void join(const Token& token) {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&token] { return *token; });
    auto it = std::find_if(workers_.begin(), workers_.end(),
                           [&token](const Worker& w) { return w.finished == token; });
    if (it == workers_.end()) return;  // joined already
    it->thread.join();
    workers_.erase(it);
  }
  // Tells the workers to stop, waits up to `limit` for them and joins those that ended; the rest
  // are left to the operating system.
  void finish(std::chrono::milliseconds limit) {
    if (stopping_.exchange(true)) return;
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, limit, [this] { return active_ == 0; });
    reapFinished();
    for (Worker& w : workers_) w.thread.detach();
    workers_.clear();
  }
  int active() {
    std::lock_guard lock(mutex_);
    return active_;
  }
  const std::atomic<bool>& stoppingFlag() const { return stopping_; }

 private:
  struct Worker {
    std::thread thread;
    Token finished;
  };
  // Called under mutex_.
  void reapFinished() {
    std::erase_if(workers_, [](Worker& w) {
      if (!*w.finished) return false;
      w.thread.join();  // it has only its ending left
      return true;
    });
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Worker> workers_;
  int active_ = 0;
  std::atomic<bool> stopping_{false};

  // Made before any worker: the exit handler registered now runs late, after the HTTP libraries'
  // own (see runTransfer), and matters only when the module was never loaded.
  WorkerRegistry() { std::atexit(finishAtExit); }
};

}  // namespace

TransferResult runTransfer(const TransferJob& job, const std::atomic<bool>& cancel) {
  HttpModuleEntry* transfer = httpModule();
  TransferResult result;
  if (!transfer) return result;
  // Registered once the module is set up, and with it the libraries that register exit handlers
  // of their own (OpenSSL's frees every thread's state): handlers run in reverse order, so this
  // one runs first, also when the process ends during its first exchange.
  static const bool registered = std::atexit(WorkerRegistry::finishAtExit) == 0;
  (void)registered;
  transfer(job, cancel, WorkerRegistry::instance().stoppingFlag(), result);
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
  const WorkerRegistry::Token worker = registry.start([exchange] {
    TransferResult r = runTransfer(exchange->job, exchange->cancel);
    // An abandoned exchange keeps nothing: its caller has gone.
    if (!exchange->cancel.load()) exchange->result = std::move(r);
    exchange->done.signal();
  });
  if (!worker) return std::make_unique<TransferResult>();

  while (!waiter.waitUntil(exchange->done, deadline)) {
    if (WaitClock::now() >= deadline) break;
  }
  if (!exchange->done.isSignalled()) {
    exchange->cancel.store(true);
    return nullptr;
  }
  registry.join(worker);
  return std::make_unique<TransferResult>(std::move(exchange->result));
}

int runningTransferWorkers() { return WorkerRegistry::instance().active(); }

}  // namespace qiming
