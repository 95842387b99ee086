/*
 * Checks a provider that hands out scene objects from named pools. Start sets up a parent for each
 * pool, the first request for an id fills that pool with hidden copies of its template, and later
 * requests reuse a hidden copy or add a new one. An object's active flag is what marks it as in
 * use, so hiding it gives it back. The pool list can be passed in directly or read from a JSON
 * asset, whose faulty entries are logged. The fixture supplies the scene, the engine and the two
 * templates.
 */
#include "framework/common/pool_provider.h"

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"

namespace {

using platform::ObjectRef;

class PoolProviderTest : public EngineFixture {
 protected:
  // The spark template has a position away from zero, so a test can tell that copies are moved to
  // the origin.
  void SetUp() override {
    WriteResource("Prefabs/Effects/spark.json", R"({"name": "spark", "position": [4, 5, 6]})");
    WriteResource("Prefabs/Effects/coin.json", R"({"name": "coin"})");
  }

  // The spark pool comes first and the coin pool second, and tests rely on these indices. Only the
  // spark size varies.
  PoolProvider MakeProvider(int sparkSize) {
    return PoolProvider(Scene(), engine.templates,
                        {Pool("sparkFX", "Prefabs/Effects/spark", sparkSize), Pool("coinFX", "Prefabs/Effects/coin", 1)});
  }

  // Gives a reference to the live pool, so a test can keep it and watch the pool change across
  // requests. It must not outlive the provider.
  const Pool& Spark(const PoolProvider& provider) { return provider.Pools()[0]; }
};

TEST_F(PoolProviderTest, StartMakesEachPoolsParentAndTheFirstRequestFillsItWithHiddenCopiesAtTheOrigin) {
  PoolProvider provider = MakeProvider(3);
  provider.Start();

  const Pool& spark = Spark(provider);
  ASSERT_TRUE(spark.parent);
  // The parent is named after the prefab, spark, and not after the pool id sparkFX.
  EXPECT_EQ(spark.parent->Name(), "spark_pool");
  EXPECT_EQ(provider.Pools()[1].parent->Name(), "coin_pool");
  EXPECT_TRUE(spark.pool.empty());  // nothing is built before it is asked for
  // The two objects are the pool parents, so no copies exist yet.
  EXPECT_EQ(Scene().ObjectCount(), 2u);

  ObjectRef first = provider.RequestPooledObject("sparkFX");
  ASSERT_EQ(spark.pool.size(), 3u);
  EXPECT_EQ(spark.pool[0], first);
  EXPECT_TRUE(first->ActiveSelf());
  for (ObjectRef clone : spark.pool) {
    // The whole pool is built at once, but only the copy handed out is active.
    EXPECT_EQ(clone->ActiveSelf(), clone == first);
    EXPECT_EQ(clone->Parent(), spark.parent.Get());
    EXPECT_EQ(clone->Position(), (platform::Vector3{0, 0, 0}));
  }
  EXPECT_TRUE(provider.Pools()[1].pool.empty());  // the other pool was not asked
}

TEST_F(PoolProviderTest, ThreeRequestsUseTheFilledCopiesAndTheFourthAddsOne) {
  PoolProvider provider = MakeProvider(3);
  provider.Start();

  std::vector<ObjectRef> served;
  for (int i = 0; i < 3; ++i) served.push_back(provider.RequestPooledObject("sparkFX"));
  // Copies are served in slot order, so the list of served objects equals the pool itself.
  EXPECT_EQ(served, Spark(provider).pool);
  EXPECT_EQ(Spark(provider).pool.size(), 3u);

  // All three copies are active now, so the pool must grow. It grows by one at the back, not by
  // another batch of three.
  ObjectRef fourth = provider.RequestPooledObject("sparkFX");
  ASSERT_TRUE(fourth);
  EXPECT_TRUE(fourth->ActiveSelf());
  EXPECT_EQ(Spark(provider).pool.size(), 4u);
  EXPECT_EQ(Spark(provider).pool.back(), fourth);
  for (ObjectRef o : served) EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(PoolProviderTest, AHiddenCopyIsHandedOutAgain) {
  PoolProvider provider = MakeProvider(2);
  provider.Start();
  ObjectRef first = provider.RequestPooledObject("sparkFX");
  ObjectRef second = provider.RequestPooledObject("sparkFX");
  // Hiding the object is all it takes to return it; the provider is not told.
  first->SetActive(false);  // the effect ended

  // The search starts at the first slot and stops at the hidden copy, so the pool doesn't grow.
  EXPECT_EQ(provider.RequestPooledObject("sparkFX"), first);
  EXPECT_NE(first, second);
  EXPECT_EQ(Spark(provider).pool.size(), 2u);
}

TEST_F(PoolProviderTest, ADestroyedCopyIsReplacedInItsSlotByAFreshOne) {
  PoolProvider provider = MakeProvider(2);
  provider.Start();
  provider.RequestPooledObject("sparkFX")->SetActive(false);  // filled, and given back
  ObjectRef doomed = Spark(provider).pool[0];
  ObjectRef survivor = Spark(provider).pool[1];
  // Destroying the copy from outside leaves a dead reference in slot 0, while slot 1 still holds a
  // hidden, usable copy.
  Scene().Destroy(doomed);

  ObjectRef served = provider.RequestPooledObject("sparkFX");
  ASSERT_TRUE(served);
  EXPECT_NE(served, doomed);
  EXPECT_NE(served, survivor);
  // The dead slot is met first and refilled in place, so the free copy in slot 1 isn't used and
  // the size stays 2.
  EXPECT_EQ(Spark(provider).pool[0], served);
  EXPECT_EQ(Spark(provider).pool.size(), 2u);
  EXPECT_EQ(served->Parent(), Spark(provider).parent.Get());
}

TEST_F(PoolProviderTest, UnknownOrDifferentlyCasedIdGivesNothing) {
  PoolProvider provider = MakeProvider(1);
  provider.Start();
  EXPECT_FALSE(provider.RequestPooledObject("missingFX"));
  // Ids are compared exactly, including case, and an unknown id gives an empty reference rather
  // than an error.
  EXPECT_FALSE(provider.RequestPooledObject("sparkfx"));
  EXPECT_FALSE(provider.RequestPooledObject(""));
}

TEST_F(PoolProviderTest, TheFirstPoolOfAnIdServes) {
  PoolProvider provider(Scene(), engine.templates,
                        {Pool("fx", "Prefabs/Effects/spark", 1), Pool("fx", "Prefabs/Effects/coin", 1)});
  provider.Start();
  // The second pool shares the id and is never reached, so the order of the list decides.
  EXPECT_EQ(provider.RequestPooledObject("fx")->Name(), "spark");
}

TEST_F(PoolProviderTest, DestroyRemovesEveryCopyAndTheParents) {
  PoolProvider provider = MakeProvider(2);
  provider.Start();
  ObjectRef parent = Spark(provider).parent;
  ObjectRef handedOut = provider.RequestPooledObject("sparkFX");

  provider.Destroy();

  // An ObjectRef tests false once its object is destroyed, so these references can be checked
  // after Destroy.
  EXPECT_FALSE(parent);
  EXPECT_FALSE(handedOut);
  EXPECT_TRUE(Spark(provider).pool.empty());
  // A count of zero also covers the coin pool's parent, whose pool was never filled.
  EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(PoolProviderTest, AMissingTemplateMakesAnEmptyPoolThatServesNothing) {
  platform::LogCapture log;
  PoolProvider provider(Scene(), engine.templates, {Pool("ghostFX", "Prefabs/Effects/ghost", 3)});
  provider.Start();
  EXPECT_TRUE(provider.Pools()[0].pool.empty());
  EXPECT_FALSE(provider.RequestPooledObject("ghostFX"));
  // The failed request adds nothing either, so the pool holds no empty references.
  EXPECT_TRUE(provider.Pools()[0].pool.empty());
}

TEST_F(PoolProviderTest, AssetListsPoolsInOrderWithANamedParent) {
  // The named parent must be in the scene before Start looks for it. The pool then uses that
  // object instead of making its own.
  Scene().CreateObject("EffectsRoot");
  WriteResource("PoolingSystem.json", R"({"pools": [
      {"Id": "sparkFX", "prefab": "Prefabs/Effects/spark", "size": 2, "parent": "EffectsRoot"},
      {"Id": "coinFX", "prefab": "Prefabs/Effects/coin"} ]})");
  std::unique_ptr<PoolProvider> provider = PoolProvider::Load(engine);
  ASSERT_NE(provider, nullptr);
  ASSERT_EQ(provider->Pools().size(), 2u);
  // A missing size reads as 0. Such a pool fills with nothing in advance, yet a request still
  // serves by adding a copy.
  EXPECT_EQ(provider->Pools()[1].size, 0);

  provider->Start();
  EXPECT_EQ(provider->Pools()[0].parent->Name(), "EffectsRoot");
  EXPECT_TRUE(provider->RequestPooledObject("sparkFX"));
  EXPECT_EQ(provider->Pools()[0].pool.size(), 2u);
  EXPECT_TRUE(provider->RequestPooledObject("coinFX"));
}

TEST_F(PoolProviderTest, BadPoolEntriesAreLoggedAndLeftOut) {
  platform::LogCapture log;
  // Of five entries, the one without an id, the one with a numeric prefab and the bare string are
  // left out. The last is kept with its size of -2 raised to 0. Three rejections and one
  // correction make the four log lines expected below.
  auto document = nlohmann::json::parse(R"({"pools": [
      {"Id": "sparkFX", "prefab": "Prefabs/Effects/spark", "size": 1},
      {"prefab": "Prefabs/Effects/coin"},
      {"Id": "coinFX", "prefab": 5},
      "coinFX",
      {"Id": "coinFX", "prefab": "Prefabs/Effects/coin", "size": -2} ]})");
  auto provider = PoolProvider::FromJson(Scene(), engine.templates, document, "test");
  ASSERT_NE(provider, nullptr);
  ASSERT_EQ(provider->Pools().size(), 2u);
  EXPECT_EQ(provider->Pools()[1].size, 0);
  EXPECT_EQ(log.Count("PoolingSystem: 'test'"), 4u);
}

TEST_F(PoolProviderTest, MissingOrMalformedAssetGivesNoProvider) {
  platform::LogCapture log;
  EXPECT_EQ(PoolProvider::Load(engine), nullptr);
  EXPECT_TRUE(log.Contains("PoolingSystem"));

  // Here pools is an object where an array is required; the next asset is not even complete JSON.
  // Both give no provider instead of an empty one.
  WriteResource("PoolingSystem.json", R"({"pools": {}})");
  EXPECT_EQ(PoolProvider::Load(engine), nullptr);
  WriteResource("PoolingSystem.json", R"({"pools": [)");
  EXPECT_EQ(PoolProvider::Load(engine), nullptr);
}

TEST(PoolingSystemAsset, ShippedAssetLoads) {
  // This test has no fixture, so it builds an engine whose resource root is derived from the
  // running executable. Reading /proc/self/exe ties it to Linux.
  platform::Engine engine{platform::EngineConfig{platform::Resources::DefaultRoot(
                              std::filesystem::read_symlink("/proc/self/exe"))},
                          nullptr};
  platform::LogCapture log;
  auto provider = PoolProvider::Load(engine);
  ASSERT_NE(provider, nullptr) << (log.Lines().empty() ? "" : log.Lines().front());
  // Bad entries are logged rather than fatal, so a loaded provider alone doesn't prove the asset
  // correct; the log must be empty too.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
