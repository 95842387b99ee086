/*
 * Checks the tree of data nodes behind a context: how dotted paths create and find nodes, when
 * listeners are told, and how typed reads and bulk loading behave. SetValue walks to a node,
 * compares the new value with the stored one, stores it if it differs and then calls that node's
 * own listeners. Registering a listener also creates the path, so bindings may subscribe before
 * data exists. Most tests attach a recorder and count what it was told.
 */
#include "framework/binding/context.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

// Records every value a listener is told, so a test can count notifications.
struct Recorder {
  std::vector<DataValue> seen;
  // The lambda captures this, so a copied or moved Recorder would still write into the original's
  // list. It must also outlive any change published while it is registered.
  DataNode::Listener listener = [this](const DataValue& v) { seen.push_back(v); };
};

TEST(Context, RootIsNamedAfterTheContextAndHasNoParent) {
  Context context("gamedata");
  EXPECT_EQ(context.ContextId(), "gamedata");
  EXPECT_EQ(context.Root().NodeId(), "context.gamedata");
  EXPECT_EQ(context.Root().Parent(), nullptr);
}

// Registering returns the value currently stored, here null, and does not call the listener; a
// caller that wants the current value has to use the result.
TEST(Context, RegisteringOnAnEmptyContextCreatesThePathAndReturnsNull) {
  Context context("test");
  Recorder recorder;
  EXPECT_TRUE(context.RegisterListener("a.b", recorder.listener).IsNull());
  DataNode* a = context.Root().FindChild("a");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->FindChild("b"), nullptr);
  EXPECT_TRUE(recorder.seen.empty());

  context.SetValue("a.b", 5);
  context.SetValue("a.b", 5);
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0], DataValue(5));
}

TEST(Context, ListenersHearEachRealChangeOnceAndNeverAnEqualValue) {
  struct Step {
    DataValue published;
    bool notifies;
  };
  const Step steps[] = {
      {5, true},
      {5, false},
      {std::int64_t{5}, true},  // another kind is a change
      {DataValue(), false},     // null is ignored: the value stays
      {"x", true},
      {std::string("x"), false},
      {platform::Color32{1, 2, 3, 4}, true},
      {platform::Color32{1, 2, 3, 4}, false},
      {1.5f, true},
      {1.5f, false},
  };
  Context context("test");
  Recorder recorder;
  context.RegisterListener("k", recorder.listener);
  std::size_t expected = 0;
  // Holds the value that must still be stored after a step that doesn't notify. After the null
  // step, for example, the node still has the 64-bit 5.
  DataValue last;
  for (const Step& step : steps) {
    context.SetValue("k", step.published);
    if (step.notifies) {
      ++expected;
      last = step.published;
    }
    ASSERT_EQ(recorder.seen.size(), expected) << step.published.ToDisplayText();
    EXPECT_EQ(context.GetValue("k"), last);
  }
}

// The third argument is appended to the key after a dot, so the value lands at "x.Second" and "x"
// itself stays unset.
TEST(Context, SecondWorldValuesGoUnderTheSuffixedKey) {
  Context context("test");
  context.SetValue("x", 3, "Second");
  EXPECT_EQ(context.GetValue("x.Second"), DataValue(3));
  EXPECT_TRUE(context.GetValue("x").IsNull());
}

// Names are case sensitive and empty segments count: "" is a child of the root, not the root
// itself, and "a..c" passes through a nameless node between a and c.
TEST(Context, PathsWalkSegmentsExactlyAsWritten) {
  Context context("test");
  context.SetValue("a.B", 1);
  context.SetValue("a.b", 2);
  context.SetValue("", 3);
  context.SetValue("a..c", 4);
  context.SetValue("d.", 5);
  EXPECT_EQ(context.GetValue<std::int32_t>("a.B"), 1);
  EXPECT_EQ(context.GetValue<std::int32_t>("a.b"), 2);
  EXPECT_EQ(context.Root().FindChild("")->GetValue(), DataValue(3));
  EXPECT_EQ(context.Root().FindChild("a")->FindChild("")->FindChild("c")->GetValue(), DataValue(4));
  // A trailing separator adds no empty segment.
  EXPECT_EQ(context.Root().FindChild("d")->GetValue(), DataValue(5));
  EXPECT_TRUE(context.Root().FindChild("d")->Children().empty());
  // Children keep their creation order.
  const auto& children = context.Root().FindChild("a")->Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->NodeId(), "B");
  EXPECT_EQ(children[1]->NodeId(), "b");
  EXPECT_EQ(children[2]->NodeId(), "");
}

// A change travels neither up nor down the tree: setting "a.b" leaves the listeners at "a" and
// "a.b.c" alone.
TEST(Context, OnlyTheChangedNodesOwnListenersAreTold) {
  Context context("test");
  Recorder parent;
  Recorder child;
  Recorder node;
  context.RegisterListener("a", parent.listener);
  context.RegisterListener("a.b.c", child.listener);
  context.RegisterListener("a.b", node.listener);
  context.SetValue("a.b", "v");
  EXPECT_TRUE(parent.seen.empty());
  EXPECT_TRUE(child.seen.empty());
  EXPECT_EQ(node.seen.size(), 1u);
}

// Registering the same callback twice makes two entries, and each removal takes away one. After
// the first removal a single call is left, after the second none.
TEST(Context, DeregisteringRemovesOneRegistrationOfTheCallback) {
  Context context("test");
  Recorder recorder;
  context.RegisterListener("k", recorder.listener);
  context.RegisterListener("k", recorder.listener);
  context.DeregisterListener("k", recorder.listener);
  context.SetValue("k", 1);
  EXPECT_EQ(recorder.seen.size(), 1u);
  context.DeregisterListener("k", recorder.listener);
  context.DeregisterListener("k", recorder.listener);  // nothing left: no effect, no failure
  context.SetValue("k", 2);
  EXPECT_EQ(recorder.seen.size(), 1u);
}

// The calls go over the list as it stood when the value changed. A listener may therefore register
// or remove others while it runs, but the effect starts with the next change: "second" is still
// heard here and "late" is not.
TEST(Context, ListenersRunInRegistrationOrderOnTheListAsItWasAtTheChange) {
  Context context("test");
  std::vector<std::string> calls;
  DataNode::Listener second = [&](const DataValue&) { calls.push_back("second"); };
  DataNode::Listener first = [&](const DataValue&) {
    calls.push_back("first");
    context.DeregisterListener("k", second);  // still called this time
    context.RegisterListener("k", [&](const DataValue&) { calls.push_back("late"); });
  };
  context.RegisterListener("k", first);
  context.RegisterListener("k", second);
  context.SetValue("k", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// A throwing listener cuts the round short, so those registered after it miss this change,
// although the new value can already be read.
TEST(Context, AListenerErrorPropagatesAfterTheValueIsStored) {
  Context context("test");
  Recorder after;
  context.RegisterListener("k", [](const DataValue&) { throw std::runtime_error("listener failed"); });
  context.RegisterListener("k", after.listener);
  EXPECT_THROW(context.SetValue("k", 7), std::runtime_error);
  EXPECT_EQ(context.GetValue("k"), DataValue(7));
  EXPECT_TRUE(after.seen.empty());
}

// A path without a value reads as the type's default. Text that doesn't parse gives a format
// error, while a kind that can't convert at all gives a cast error naming the node.
TEST(Context, TypedReadsConvertOrNameTheNodeInTheCastError) {
  Context context("test");
  context.SetValue("n", 1);
  context.SetValue("t", "abc");
  context.SetValue("c", platform::Color32{1, 2, 3, 4});
  EXPECT_EQ(context.GetValue<float>("n"), 1.0f);
  EXPECT_EQ(context.GetValue<std::string>("n"), "1");
  EXPECT_EQ(context.GetValue<float>("never.set"), 0.0f);
  EXPECT_THROW(context.GetValue<float>("t"), ValueFormatError);
  try {
    context.GetValue<float>("c");
    ADD_FAILURE() << "a colour read as a number";
  } catch (const InvalidCastError& error) {
    EXPECT_STREQ(error.what(), "Can't cast value 'RGBA(1, 2, 3, 4)' of node 'c' to type 'float'");
  }
  EXPECT_EQ(context.GetDataNode("c").ValueTypeName(), "Color32");
}

struct ShopEntry {
  int id = 0;
  std::vector<std::string> tags;
  const char* note = nullptr;  // null: not published
};

// The loader isn't handed this function, so it has to find it by argument-dependent lookup. It
// must stay in the same namespace as ShopEntry.
std::vector<ContextField> ContextFieldsOf(const ShopEntry& entry) {
  std::vector<DataValue> tags(entry.tags.begin(), entry.tags.end());
  return {ContextField::Single("id", entry.id), ContextField::List("tags", std::move(tags)),
          ContextField::Single("note", entry.note)};
}

// The path is built from prefix, position, field name and, for lists, the element's position: the
// second tag of the first entry ends up at "shop.items.0.tags.1".
TEST(Context, LoadingObjectsPublishesEachFieldUnderItsIndexAndSkipsNulls) {
  Context context("test");
  platform::LogCapture log;
  const std::vector<ShopEntry> entries{{7, {"red", "big"}, nullptr}, {8, {}, "sale"}};
  context.LoadObjectsIntoContext("shop.items", entries);
  EXPECT_EQ(context.GetValue("shop.items.0.id"), DataValue(7));
  EXPECT_EQ(context.GetValue("shop.items.1.id"), DataValue(8));
  EXPECT_EQ(context.GetValue("shop.items.0.tags.0"), DataValue("red"));
  EXPECT_EQ(context.GetValue("shop.items.0.tags.1"), DataValue("big"));
  // A null field doesn't even create a node, so a lookup can tell it was left out.
  EXPECT_EQ(context.GetDataNode("shop.items.0").FindChild("note"), nullptr);
  EXPECT_EQ(context.GetValue("shop.items.1.note"), DataValue("sale"));
  EXPECT_EQ(log.Count("şşşşş tags"), 2u);
}

// Listeners go together with their nodes. Publishing at the same path afterwards creates a fresh
// node with no subscribers, so whoever still wants updates must register again.
TEST(Context, ClearDropsEveryValueNodeAndListener) {
  Context context("test");
  Recorder recorder;
  context.SetValue("a.b", 3);
  context.SetValue("x", 2, "Second");
  context.RegisterListener("a.b", recorder.listener);
  context.Clear();
  EXPECT_TRUE(context.Root().Children().empty());
  EXPECT_TRUE(context.GetValue("a.b").IsNull());
  EXPECT_TRUE(context.GetValue("x.Second").IsNull());
  context.SetValue("a.b", 4);
  EXPECT_TRUE(recorder.seen.empty()) << "the old listener is gone with the old node";
  EXPECT_EQ(context.GetValue<int>("a.b"), 4) << "the context works as new";
}

}  // namespace
