/*
 * Drives a list binding through its context value and checks which item objects it ends up with.
 * SetUp writes an item template to the resources and builds a "Shop" object whose binding follows
 * "shop.items"; the tests then set that comma-separated value and read back the current items, the
 * pool and build counts, the prices shown inside the items, or the two event counters. The items
 * follow within SetValue itself, while the creation event needs a RunFrame before it is counted.
 */
#include "framework/binding/list_component_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/binding/root_path_component.h"
#include "platform/core/log.h"
#include "tests/framework/binding/binding_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using nlohmann::json;

class ListBindingTest : public BindingFixture {
 protected:
  void SetUp() override {
    // The inner path is only "price": it is resolved under the root path of its item, so an item
    // at "a.0" shows "a.0.price".
    WriteResource("Prefabs/UI/item.json", json{{"name", "item"},
                                               {"components", {{{"type", "ListItemComponentBinding"}}}},
                                               {"children", {{{"name", "Price"},
                                                              {"components", {{{"type", "RecordingBinding"}, {"path", "price"}}}}}}}}
                                              .dump());
    Build({{{"name", "Shop"},
            {"components", {{{"type", "ListComponentBinding"}, {"path", "shop.items"}, {"prefab", "Prefabs/UI/item"},
                             {"content", "Shop/Content"}}}},
            {"children", {{{"name", "Content"}}}}}});
    // Taken after Build because the binding does not exist before it. The handlers are added here
    // too, so the counters start at zero for each test.
    list = &Get<ListComponentBinding>("Shop");
    list->OnListItemsCreatedEvent.Add([this] { ++created; });
    list->OnListItemsDestroyedEvent.Add([this] { ++destroyed; });
  }

  // Returns the root path of each current item in list order. It also checks parent and active
  // state on the way, so each call proves that recycled items were attached and shown again.
  Texts RootPaths() const {
    Texts out;
    for (platform::SceneObject* item : list->GetCurrentListItems()) {
      out.push_back(item->GetComponent<RootPathComponent>()->RootPath());
      EXPECT_EQ(item->Parent(), canvas->FindByPath("Shop/Content"));
      EXPECT_TRUE(item->ActiveSelf());
    }
    return out;
  }
  std::string ShownPrice(std::size_t i) {
    const auto& shown = list->GetCurrentListItems()[i]->FindChild("Price")->GetComponent<RecordingBinding>()->shown;
    return shown.empty() ? "<none>" : shown.back();
  }

  platform::LogCapture quiet;  // each rebuild warns
  ListComponentBinding* list = nullptr;
  int created = 0;
  int destroyed = 0;
};

TEST_F(ListBindingTest, RebuildsOnlyOnChangeAndRecyclesItemsThroughThePool) {
  context->SetValue("shop.items", "a.0,a.1");
  EXPECT_EQ(RootPaths(), (Texts{"a.0", "a.1"}));
  EXPECT_EQ(list->BuiltCount(), 2u);

  // Shrinking from two entries to one leaves the spare item in the pool, ready for reuse.
  context->SetValue("shop.items", "a.0");
  EXPECT_EQ(RootPaths(), (Texts{"a.0"}));
  EXPECT_EQ(list->PoolSize(), 1u);

  // A fresh capture, because the rebuilds above have already logged this message.
  platform::LogCapture log;
  list->OnRefreshComponent();  // the same value again
  EXPECT_FALSE(log.Contains("Creating list items: "));
  EXPECT_EQ(RootPaths(), (Texts{"a.0"}));

  context->SetValue("shop.items", "");
  EXPECT_TRUE(list->GetCurrentListItems().empty());
  EXPECT_EQ(list->PoolSize(), 2u);

  context->SetValue("shop.items", "a.0");
  EXPECT_EQ(RootPaths(), (Texts{"a.0"}));
  context->SetValue("shop.items", "b.0,b.1");
  EXPECT_EQ(RootPaths(), (Texts{"b.0", "b.1"}));
  EXPECT_EQ(list->BuiltCount(), 2u) << "items are built only beyond the largest size so far";
  // Three entries exceed the two items that exist, so one more is built and the count goes from 2
  // to 3.
  context->SetValue("shop.items", "c.0,c.1,c.2");
  EXPECT_EQ(list->BuiltCount(), 3u);
}

TEST_F(ListBindingTest, ItemsShowTheValuesUnderTheirEntryInTheSameFrame) {
  context->SetValue("a.0.price", "100");
  context->SetValue("a.1.price", "250");
  context->SetValue("shop.items", "a.0,a.1");
  EXPECT_EQ(ShownPrice(0), "100");
  EXPECT_EQ(ShownPrice(1), "250");
  context->SetValue("a.1.price", "300");
  EXPECT_EQ(ShownPrice(1), "300");

  context->SetValue("shop.items", "a.1");
  EXPECT_EQ(ShownPrice(0), "300") << "a pooled item follows its new path";
  context->SetValue("a.0.price", "1");
  EXPECT_EQ(ShownPrice(0), "300") << "and no longer the old one";
}

TEST_F(ListBindingTest, EntriesAreUsedUntrimmedAndUnknownOnesShowNothing) {
  // The text is split at the comma alone, so the space stays in the second path.
  context->SetValue("shop.items", "a.0, nothing.here");
  EXPECT_EQ(RootPaths(), (Texts{"a.0", " nothing.here"}));
  EXPECT_EQ(ShownPrice(1), "");
}

TEST_F(ListBindingTest, CreationIsAnnouncedAtTheEndOfTheFrameAndEveryClearAtOnce) {
  context->SetValue("shop.items", "a.0");
  // The first fill already counts one clear, although there was nothing to remove: the list is
  // cleared before each rebuild.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(created, 0);
  RunFrame();
  EXPECT_EQ(created, 1);
  context->SetValue("shop.items", "");
  RunFrame();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(created, 1) << "the empty value creates nothing";
}

TEST_F(ListBindingTest, AMissingTemplateGivesNoItems) {
  // Changed after Build, so this relies on the binding reading the template path when it creates
  // items.
  list->prefab = "Prefabs/UI/none";
  platform::LogCapture log;
  context->SetValue("shop.items", "a.0,a.1");
  EXPECT_TRUE(list->GetCurrentListItems().empty());
}

TEST_F(ListBindingTest, ItemsAreLaidOutBeforeTheyShow) {
  std::vector<std::size_t> laidOut;
  // Records the child count at each layout call. A single entry of 3 means one pass after all the
  // items were attached, not one pass per item.
  list->layoutContent = [&](platform::SceneObject& content) { laidOut.push_back(content.ChildCount()); };
  context->SetValue("shop.items", "a.0,a.1,a.2");
  EXPECT_EQ(laidOut, (std::vector<std::size_t>{3}));
}

TEST_F(ListBindingTest, TheListWarnsWhenItRebuilds) {
  platform::LogCapture log;
  context->SetValue("shop.items", "a.0");
  EXPECT_TRUE(log.Contains("Creating list items: Shop"));
}

}  // namespace
