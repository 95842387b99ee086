/*
 * Checks that a SharedCallback compares by an identity that its copies keep, and that an empty one
 * tests false.
 */
#include "framework/services/shared_callback.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using IntCallback = SharedCallback<int(int)>;

TEST(SharedCallback, CopiesShareOneIdentity) {
  IntCallback doubler = [](int x) { return 2 * x; };
  IntCallback copy = doubler;
  EXPECT_EQ(copy, doubler);
  EXPECT_EQ(copy(21), 42);
}

TEST(SharedCallback, WrappingTheSameLambdaTwiceGivesTwoCallbacks) {
  auto lambda = [](int x) { return x; };
  // Equality doesn't look at what is wrapped: two wrappings of one lambda are two identities.
  EXPECT_NE(IntCallback(lambda), IntCallback(lambda));
}

TEST(SharedCallback, EmptyFunctionsAreNotCallable) {
  EXPECT_FALSE(IntCallback());
  EXPECT_FALSE(IntCallback(std::function<int(int)>()));
  EXPECT_TRUE(IntCallback([](int x) { return x; }));
}

}  // namespace
