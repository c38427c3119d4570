// The waiting seam as the web client uses it: a worker signals a Completion, the caller waits.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Waiter.h"

namespace qiming {
namespace {

using namespace std::chrono_literals;

TEST(Completion, PlainWaitEndsAtSignalOrDeadline) {
  Completion done;
  PlainWaiter waiter;
  auto start = WaitClock::now();
  EXPECT_FALSE(waiter.waitUntil(done, start + 50ms));
  EXPECT_GE(WaitClock::now() - start, 50ms);

  std::thread worker([&] {
    std::this_thread::sleep_for(20ms);
    done.signal();
  });
  EXPECT_TRUE(waiter.waitUntil(done, WaitClock::now() + 10s));
  worker.join();
  EXPECT_TRUE(done.isSignalled());
  EXPECT_TRUE(waiter.waitUntil(done, WaitClock::now()));  // stays signalled
}

TEST(Completion, WakeHookRunsOnceOnSignalAndNeverAfterRemoval) {
  std::atomic<int> calls{0};
  {
    Completion done;
    done.setWakeHook([&] { ++calls; });
    std::thread worker([&] { done.signal(); });
    worker.join();
    EXPECT_EQ(calls.load(), 1);
    done.setWakeHook({});
  }
  {
    // Installed after the job ended: runs at once, so an event loop cannot miss the wake.
    Completion done;
    done.signal();
    done.setWakeHook([&] { ++calls; });
    EXPECT_EQ(calls.load(), 2);
  }
  {
    Completion done;
    done.setWakeHook([&] { ++calls; });
    done.setWakeHook({});
    done.signal();
    EXPECT_EQ(calls.load(), 2);
  }
}

TEST(DefaultWaiter, IsPlainUntilOneIsInstalled) {
  struct Counting : Waiter {
    bool waitUntil(Completion& done, WaitClock::time_point deadline) override {
      ++uses;
      return done.waitUntil(deadline);
    }
    int uses = 0;
  } counting;
  Completion done;
  done.signal();
  EXPECT_NE(dynamic_cast<PlainWaiter*>(&defaultWaiter()), nullptr);
  setDefaultWaiter(&counting);
  EXPECT_TRUE(defaultWaiter().waitUntil(done, WaitClock::now()));
  setDefaultWaiter(nullptr);
  EXPECT_EQ(counting.uses, 1);
  EXPECT_NE(dynamic_cast<PlainWaiter*>(&defaultWaiter()), nullptr);
}

}  // namespace
}  // namespace qiming
