/*
 * Checks a registry that is shared by the whole process and maps string keys to factories, and a
 * factory that keeps singleton objects under their keys. The registry is reached through static
 * calls, so its contents outlive a test, and the fixture empties it afterwards. The singleton
 * factory tests build their own object and need no such cleanup. Their objects come from a list
 * handed over through an initializer, and nothing can be stored or found until Init has run.
 */
#include "framework/common/factory_container.h"

#include <gtest/gtest.h>

#include "framework/common/singleton_factory.h"

namespace {

// The key given here is the name under which Init files the object, so two services built with one
// key compete for one entry.
class Service : public ISingletonInstance {
 public:
  explicit Service(std::string key) : key_(std::move(key)) {}
  std::string GetSingletonKey() const override { return key_; }

 private:
  std::string key_;
};

// Fill data before the factory's Init runs, because that is when the objects are collected through
// GetAllData.
class ListInitializer : public SingletonFactory::Initializer {
 public:
  std::vector<std::shared_ptr<ISingletonInstance>> data;
  std::vector<std::shared_ptr<ISingletonInstance>> GetAllData() override { return data; }
  void Init() override {}
};

// Destroy counts its calls and answers true, so a false from the container's Remove cannot be this
// answer passed on.
class CountingFactory : public IFactory {
 public:
  int destroyed = 0;
  bool Destroy() override {
    ++destroyed;
    return true;
  }
  bool Init(bool) override { return true; }
  bool IsInitialized() const override { return true; }
};

class FactoryContainerTest : public ::testing::Test {
 protected:
  // Without this, a key such as "a" left by one test would still be registered in the next and
  // upset its Size and override checks.
  void TearDown() override { FactoryContainer::Clear(); }
};

TEST_F(FactoryContainerTest, RegisterRefusesEmptyKeysMissingFactoriesAndTakenKeysWithoutOverride) {
  auto first = std::make_shared<CountingFactory>();
  auto second = std::make_shared<CountingFactory>();
  EXPECT_FALSE(FactoryContainer::Register("", first));
  EXPECT_FALSE(FactoryContainer::Register("a", nullptr));
  EXPECT_TRUE(FactoryContainer::Register("a", first));
  // The third argument refuses a taken key when false. Line by line below, the same call without
  // it replaces the factory, so replacing is the default.
  EXPECT_FALSE(FactoryContainer::Register("a", second, false));
  EXPECT_EQ(FactoryContainer::Get("a"), first);
  EXPECT_TRUE(FactoryContainer::Register("a", second));
  EXPECT_EQ(FactoryContainer::Get("a"), second);
  // Replacing reuses the entry: two successful registrations under "a" still count as one.
  EXPECT_EQ(FactoryContainer::Size(), 1u);
  EXPECT_EQ(FactoryContainer::Get("b"), nullptr);
}

TEST_F(FactoryContainerTest, RemoveHandsTheFactoryBackUndestroyed) {
  auto factory = std::make_shared<CountingFactory>();
  FactoryContainer::Register("a", factory);
  EXPECT_EQ(FactoryContainer::Remove("a"), factory);
  EXPECT_EQ(factory->destroyed, 0);
  EXPECT_EQ(FactoryContainer::Size(), 0u);
  EXPECT_EQ(FactoryContainer::Remove("a"), nullptr);
}

TEST_F(FactoryContainerTest, RemoveWithDestroyDestroysRemovesAndAnswersFalse) {
  auto factory = std::make_shared<CountingFactory>();
  FactoryContainer::Register("a", factory);
  // With a second argument Remove answers a bool rather than the factory, and it is false even
  // though the entry goes. Callers can't use it as a sign of success.
  EXPECT_FALSE(FactoryContainer::Remove("a", true));
  EXPECT_EQ(factory->destroyed, 1);
  EXPECT_EQ(FactoryContainer::Get("a"), nullptr);

  // The factory is reused with its count at 1, so a count still at 1 afterwards shows that passing
  // false skips Destroy.
  FactoryContainer::Register("b", factory);
  EXPECT_FALSE(FactoryContainer::Remove("b", false));
  EXPECT_EQ(factory->destroyed, 1);
  EXPECT_EQ(FactoryContainer::Size(), 0u);
}

TEST_F(FactoryContainerTest, ClearEmptiesWithoutDestroying) {
  auto factory = std::make_shared<CountingFactory>();
  FactoryContainer::Register("a", factory);
  FactoryContainer::Register("b", factory);
  FactoryContainer::Clear();
  EXPECT_EQ(FactoryContainer::Size(), 0u);
  EXPECT_EQ(factory->destroyed, 0);
}

TEST(SingletonFactory, HoldsNothingBeforeInit) {
  auto initializer = std::make_shared<ListInitializer>();
  SingletonFactory factory(initializer);
  auto service = std::make_shared<Service>("audio");
  // Adding before Init is silently dropped rather than queued or reported.
  factory.Add("audio", service);
  EXPECT_FALSE(factory.IsInitialized());
  EXPECT_FALSE(factory.Contains("audio"));
  EXPECT_EQ(factory.Get("audio"), nullptr);
  EXPECT_EQ(factory.Count(), 0u);
  EXPECT_TRUE(factory.IsInstanceFactory());
}

TEST(SingletonFactory, InitStoresEachInitialObjectUnderItsKeyAndTheFirstOfAKeyStays) {
  auto initializer = std::make_shared<ListInitializer>();
  auto audio = std::make_shared<Service>("audio");
  // Four entries leave two objects: the second "audio" loses to the first, and the null is
  // skipped.
  initializer->data = {audio, std::make_shared<Service>("ads"), std::make_shared<Service>("audio"), nullptr};
  SingletonFactory factory(initializer);

  EXPECT_TRUE(factory.Init(true));
  EXPECT_TRUE(factory.IsInitialized());
  EXPECT_TRUE(factory.StoresAsSingleton());
  EXPECT_EQ(factory.Count(), 2u);
  EXPECT_EQ(factory.Get("audio"), audio);

  // Add follows the same rule as Init, so a taken key keeps its object until Remove frees it.
  factory.Add("audio", std::make_shared<Service>("audio"));
  EXPECT_EQ(factory.Get("audio"), audio);
  factory.Remove("audio");
  EXPECT_FALSE(factory.Contains("audio"));
  EXPECT_TRUE(factory.Destroy());
}

}  // namespace
