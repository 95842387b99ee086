/*
 * Checks how a binding object follows one path of a context: it takes the node's value, listens
 * for changes and passes them to its own callbacks. Each test publishes through the context and
 * then looks at the binding's value, the recorded callback texts or the node's listener count. The
 * count reveals a registration left behind after a move or a teardown, which the value alone would
 * not show. Tests that care only about later changes clear the recorded calls first, because
 * registering a callback already calls it.
 */
#include "framework/binding/binding_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class BindingObjectTest : public testing::Test {
 protected:
  std::shared_ptr<Context> context = std::make_shared<Context>("test");
  std::vector<std::string> calls;

  // The returned callback holds a pointer to the fixture and its own copy of the name, so it must
  // not outlive the test. Bindings local to a test body are gone before the fixture is.
  BindingObject::Callback Named(std::string name) {
    return [this, name](const DataValue& v) { calls.push_back(name + "=" + v.ToDisplayText()); };
  }
};

TEST_F(BindingObjectTest, InitTakesTheCurrentValueAndFollowsChanges) {
  context->SetValue("player.gold", "12");
  BindingObject binding;
  EXPECT_FALSE(binding.isInited());
  binding.Init("player.gold", context);
  EXPECT_TRUE(binding.isInited());
  EXPECT_EQ(binding.GetValue(), DataValue("12"));

  binding.RegisterValueChangedListener(Named("a"));
  context->SetValue("player.gold", "13");
  EXPECT_EQ(binding.GetValue(), DataValue("13"));
  // The first entry comes from the registration itself, which reports the current value, and the
  // second from the change to 13.
  EXPECT_EQ(calls, (std::vector<std::string>{"a=12", "a=13"}));
}

TEST_F(BindingObjectTest, RegisteringASecondCallbackTellsBothOnceWithTheCurrentValue) {
  context->SetValue("k", 5);
  BindingObject binding;
  binding.Init("k", context);
  binding.RegisterValueChangedListener(Named("a"));
  calls.clear();
  // Registering b also calls a again, so a callback must tolerate being told a value it already
  // has.
  binding.RegisterValueChangedListener(Named("b"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a=5", "b=5"}));
}

TEST_F(BindingObjectTest, DeregisteringACallbackRemovesOneRegistration) {
  BindingObject binding;
  binding.Init("k", context);
  const BindingObject::Callback a = Named("a");
  binding.RegisterValueChangedListener(a);
  binding.RegisterValueChangedListener(a);
  binding.DeregisterValueChangedListener(a);
  // Drops the calls made while registering, so what remains counts live registrations: two were
  // added and one removed, so one call is left.
  calls.clear();
  context->SetValue("k", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a=1"}));
}

TEST_F(BindingObjectTest, SetPathMovesToTheNewNodeAndTakesItsValue) {
  context->SetValue("shop.building_item.0.id", "residential_0");
  context->SetValue("shop.building_item.1.id", "residential_1");
  BindingObject binding;
  binding.Init("shop.building_item.0.id", context);
  binding.RegisterValueChangedListener(Named("a"));
  binding.SetPath("shop.building_item.1.id");
  EXPECT_EQ(binding.GetValue(), DataValue("residential_1"));
  calls.clear();
  context->SetValue("shop.building_item.0.id", "x");
  EXPECT_TRUE(calls.empty());
  context->SetValue("shop.building_item.1.id", "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a=y"}));
  // The old node must lose its listener, not merely have its changes ignored.
  EXPECT_EQ(context->GetDataNode("shop.building_item.0.id").ValueChangedListenerCount(), 0u);
}

TEST_F(BindingObjectTest, SetContextKeepsTheOldValueUntilTheNextChange) {
  auto other = std::make_shared<Context>("other");
  context->SetValue("k", "old");
  other->SetValue("k", "new");
  BindingObject binding;
  binding.Init("k", context);
  // Unlike a path change, this does not read the new node: the value stays "old" although the
  // other context already holds "new". Only the next publish there updates it, and the former
  // context is no longer heard.
  binding.SetContext(other);
  EXPECT_EQ(binding.GetValue(), DataValue("old"));
  context->SetValue("k", "ignored");
  EXPECT_EQ(binding.GetValue(), DataValue("old"));
  other->SetValue("k", "newer");
  EXPECT_EQ(binding.GetValue(), DataValue("newer"));
}

TEST_F(BindingObjectTest, ABindingThatGoesAwayStopsListening) {
  {
    BindingObject binding;
    binding.Init("k", context);
    EXPECT_EQ(context->GetDataNode("k").ValueChangedListenerCount(), 1u);
  }
  EXPECT_EQ(context->GetDataNode("k").ValueChangedListenerCount(), 0u);
  // Publishing after the binding is gone reaches nothing freed (the sanitizer would tell).
  context->SetValue("k", 1);

  BindingObject destroyed;
  destroyed.Init("k", context);
  // The destructor still runs at the end of the test, so a binding has to cope with cleanup after
  // it was already destroyed explicitly.
  destroyed.OnDestroy();
  EXPECT_EQ(context->GetDataNode("k").ValueChangedListenerCount(), 0u);
}

TEST_F(BindingObjectTest, InitTwiceKeepsOneRegistration) {
  BindingObject binding;
  binding.Init("a", context);
  // A second Init has to release the node of the first, or the binding would keep hearing changes
  // of "a".
  binding.Init("b", context);
  EXPECT_EQ(context->GetDataNode("a").ValueChangedListenerCount(), 0u);
  EXPECT_EQ(context->GetDataNode("b").ValueChangedListenerCount(), 1u);
}

TEST_F(BindingObjectTest, TypedReadsConvertOrNameThePathInTheCastError) {
  BindingObject binding;
  binding.Init("ui.fill", context);
  EXPECT_EQ(binding.GetValue<float>(), 0.0f);  // null gives the default
  context->SetValue("ui.fill", 1);
  EXPECT_EQ(binding.GetValue<float>(), 1.0f);
  EXPECT_EQ(binding.TryGetValue<std::string>(), std::optional<std::string>("1"));

  context->SetValue("ui.fill", "abc");
  // Any failed conversion, a text that is no number included, is "nothing" for the dynamic read
  // and the binding's cast error for the typed one.
  EXPECT_EQ(binding.TryGetValue<float>(), std::nullopt);
  // Caught by hand because the message matters too: it has to name the value, the path and the
  // requested type.
  try {
    binding.GetValue<float>();
    ADD_FAILURE() << "a text read as a number";
  } catch (const InvalidCastError& error) {
    EXPECT_STREQ(error.what(), "Can't cast value 'abc' of binding 'ui.fill' to type 'float'");
  }
}

}  // namespace
