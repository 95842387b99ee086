/*
 * Exercises the shared Context, the ContextBuilder that fills it, and the KeyValueContainer on its
 * own. Data lives under a context name and a key, and the context must be created before anything
 * is put in it. Refused or missing requests show up as false or an empty value rather than an
 * exception. Context is one process-wide instance, so the tests that use it depend on it being
 * destroyed between them.
 */
#include "framework/services/context.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "framework/services/context_builder.h"
#include "framework/services/key_value_container.h"

namespace {

using Talvora::Framework::Context::Context;

// Destroying on both sides keeps contexts made by one test from being seen by the next, and also
// discards whatever ran before this fixture.
class AppContextTest : public ::testing::Test {
 protected:
  void SetUp() override { Context::Destroy(); }
  void TearDown() override { Context::Destroy(); }
};

// A put into a missing context is not queued: creating the context afterwards still finds it
// without the key.
TEST_F(AppContextTest, DataPutIntoAMissingContextIsDropped) {
  Context& context = Context::GetInstance();
  context.PutData("ctx/idservice", "orvdeviceid", std::string("abc"), false);
  EXPECT_FALSE(context.HasContext("ctx/idservice"));

  ASSERT_TRUE(context.CreateContext("ctx/idservice"));
  EXPECT_FALSE(context.ContainsData("ctx/idservice", "orvdeviceid"));
  EXPECT_FALSE(context.GetData("ctx/idservice", "orvdeviceid").has_value());
}

TEST_F(AppContextTest, StoredDataReadsBackUntilRemoved) {
  Context& context = Context::GetInstance();
  context.CreateContext("ctx/test");
  context.PutData("ctx/test", "level", 3, false);

  EXPECT_TRUE(context.ContainsData("ctx/test", "level"));
  // any_cast needs the exact stored type. The literal 3 is held as an int, so asking for a long
  // here would throw.
  EXPECT_EQ(std::any_cast<int>(context.GetData("ctx/test", "level")), 3);

  context.RemoveData("ctx/test", "level");
  EXPECT_FALSE(context.ContainsData("ctx/test", "level"));
}

// With the update flag false the first value wins silently. The std::string wrappers matter, since
// a bare literal would be held as a character pointer and the cast would throw.
TEST_F(AppContextTest, ExistingValueIsReplacedOnlyWhenUpdateIsAsked) {
  Context& context = Context::GetInstance();
  context.CreateContext("ctx/test");
  context.PutData("ctx/test", "k", std::string("old"), false);
  context.PutData("ctx/test", "k", std::string("ignored"), false);
  EXPECT_EQ(std::any_cast<std::string>(context.GetData("ctx/test", "k")), "old");

  context.PutData("ctx/test", "k", std::string("new"), true);
  EXPECT_EQ(std::any_cast<std::string>(context.GetData("ctx/test", "k")), "new");
}

// A plain second create returns false and leaves k in place; passing true succeeds but discards
// the data already stored.
TEST_F(AppContextTest, CreatingAnExistingContextNeedsOverrideAndEmptiesIt) {
  Context& context = Context::GetInstance();
  EXPECT_FALSE(context.CreateContext(""));
  ASSERT_TRUE(context.CreateContext("ctx/test"));
  context.PutData("ctx/test", "k", 1, false);

  EXPECT_FALSE(context.CreateContext("ctx/test"));
  EXPECT_TRUE(context.ContainsData("ctx/test", "k"));
  EXPECT_TRUE(context.CreateContext("ctx/test", true));
  EXPECT_FALSE(context.ContainsData("ctx/test", "k"));
}

TEST_F(AppContextTest, EmptyNamesReadAsNothing) {
  Context& context = Context::GetInstance();
  context.CreateContext("ctx/test");
  // The put under an empty key is ignored without an error, even though the context exists.
  context.PutData("ctx/test", "", 1, false);
  EXPECT_FALSE(context.ContainsData("ctx/test", ""));
  EXPECT_FALSE(context.GetData("", "k").has_value());
  EXPECT_FALSE(context.HasContext(""));
}

TEST_F(AppContextTest, DestroyStartsOverWithAnEmptyContext) {
  Context::GetInstance().CreateContext("ctx/test");
  Context::Destroy();
  EXPECT_TRUE(Context::GetInstance().IsInitialized());
  EXPECT_FALSE(Context::GetInstance().HasContext("ctx/test"));
}

TEST_F(AppContextTest, BuilderReplacesTheContextAndFillsIt) {
  // This reference is taken before the builder runs and still sees its results, so the builder
  // changes the same instance.
  Context& context = Context::GetInstance();
  context.CreateContext("ctx/built");
  context.PutData("ctx/built", "stale", 1, false);

  // BeginContext on an existing name empties it, which is why stale disappears. The second context
  // is not closed with EndContext, yet c is readable once the statement ends.
  ContextBuilder::Create()
      .BeginContext("ctx/built")
      .PutData("a", 1, false)
      .PutData("b", 2, false)
      .RemoveData("a")
      .EndContext()
      .BeginContext("ctx/second")
      .PutData("c", 3, false);

  EXPECT_FALSE(context.ContainsData("ctx/built", "stale"));
  EXPECT_FALSE(context.ContainsData("ctx/built", "a"));
  EXPECT_EQ(std::any_cast<int>(context.GetData("ctx/built", "b")), 2);
  EXPECT_EQ(std::any_cast<int>(context.GetData("ctx/second", "c")), 3);
}

TEST(KeyValueContainer, PutKeepsTheOldValueUnlessUpdating) {
  KeyValueContainer<std::string, int> container("numbers");
  container.Put("a", 1, false);
  container.Put("a", 2, false);
  EXPECT_EQ(container.Get("a"), 1);
  container.Put("a", 3, true);
  EXPECT_EQ(container.Get("a"), 3);
  EXPECT_EQ(container.ContainerKey(), "numbers");
}

TEST(KeyValueContainer, MissingKeyReadsAsTheDefaultValue) {
  KeyValueContainer<std::string, int> container;
  container.Put("a", 1, false);
  container.Put("b", 2, false);
  // A missing int reads as 0, the same as a stored 0, so Contains is needed to tell them apart.
  // The count of 2 that follows shows the lookup added no entry.
  EXPECT_EQ(container.Get("missing"), 0);
  EXPECT_EQ(container.Count(), 2u);
  container.Remove("a");
  EXPECT_FALSE(container.Contains("a"));
  container.Clear();
  EXPECT_EQ(container.Count(), 0u);
}

}  // namespace
