/*
 * Checks the queue first on one thread for order and empty results, then with producers on other
 * threads for lost, doubled or reordered values. The threads come from ThreadUtils::runOnThread,
 * which the last two tests check by themselves. Results written by another thread are read only
 * after it was joined, or through the queue itself.
 */
#include "framework/common/concurrent_queue.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <thread>

#include "framework/common/thread_utils.h"
#include "platform/core/log.h"

namespace {

TEST(ConcurrentQueue, KeepsFirstInFirstOutOrder) {
  const std::array<int, 3> values{3, 1, 2};
  ConcurrentQueue<int> queue = ConcurrentQueue<int>::InitFromArray(values);
  queue.Enqueue(9);
  EXPECT_EQ(queue.Count(), 4u);
  EXPECT_EQ(queue.Peek(), 3);
  EXPECT_EQ(queue.CopyToArray(), (std::vector<int>{3, 1, 2, 9}));
  EXPECT_EQ(queue.Dequeue(), 3);
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_EQ(queue.Count(), 2u);
  queue.Clear();
  EXPECT_EQ(queue.Count(), 0u);
}

TEST(ConcurrentQueue, EmptyQueueGivesNothingAndAnEmptySnapshot) {
  ConcurrentQueue<std::string> queue;
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
  EXPECT_EQ(queue.Peek(), std::nullopt);
  EXPECT_TRUE(queue.CopyToArray().empty());
}

// A producer on its own thread and a consumer on this one: every value arrives once, in order.
TEST(ConcurrentQueue, ValuesFromAnotherThreadArriveOnceAndInOrder) {
  constexpr int kCount = 20000;
  ConcurrentQueue<int> queue;
  std::jthread producer = ThreadUtils::runOnThread([&queue] {
    for (int i = 0; i < kCount; ++i) queue.Enqueue(i);
  });
  std::vector<int> received;
  // Ends only when the full number has arrived, so a lost value would show as a hang and not as a
  // failed check.
  while (static_cast<int>(received.size()) < kCount) {
    // Tests whether a value is present, so the first value, 0, is not mistaken for an empty queue.
    if (std::optional<int> v = queue.Dequeue()) {
      received.push_back(*v);
    } else {
      std::this_thread::yield();
    }
  }
  producer.join();
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(queue.Count(), 0u);
}

// Two producers at once: nothing is lost or doubled, and each producer's values keep their order.
TEST(ConcurrentQueue, TwoProducersLoseNothing) {
  constexpr int kEach = 10000;
  ConcurrentQueue<int> queue;
  {
    // Both jthreads join at the end of this block, so the snapshot below is taken when the
    // producers are done.
    std::jthread a = ThreadUtils::runOnThread([&] {
      for (int i = 0; i < kEach; ++i) queue.Enqueue(i);
    });
    std::jthread b = ThreadUtils::runOnThread([&] {
      // Starts at kEach, so the two ranges do not overlap and each value tells which producer sent
      // it.
      for (int i = 0; i < kEach; ++i) queue.Enqueue(kEach + i);
    });
  }
  std::vector<int> all = queue.CopyToArray();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(2 * kEach));
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
  // Each tracker starts one below the first value of its producer, so the strict comparison also
  // holds for that first value.
  int lastA = -1, lastB = kEach - 1;
  for (int v : all) {
    int& last = v < kEach ? lastA : lastB;
    EXPECT_GT(v, last);
    last = v;
  }
}

TEST(ThreadUtils, RunsTheActionOnAnotherThread) {
  std::thread::id ranOn;
  // The join comes before ranOn is read; without it the two threads would race on the variable.
  ThreadUtils::runOnThread([&ranOn] { ranOn = std::this_thread::get_id(); }).join();
  EXPECT_NE(ranOn, std::thread::id{});
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ThreadUtils, AnActionThatThrowsIsLoggedNotFatal) {
  platform::LogCapture log;
  // An exception that leaves a thread's function ends the whole process through std::terminate, so
  // it has to be caught on that thread. The join makes sure the message is logged before the
  // check.
  ThreadUtils::runOnThread([] { throw std::runtime_error("boom"); }).join();
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
