/*
 * Joins the context and the provider with thin adapters that keep no data of their own. Balances
 * flow in through a publisher that forwards each call, while the context's questions flow out
 * through lambdas that ask the provider or the boost timers at the moment of the call. Both hold
 * plain pointers or references, so the context, provider and boosts must outlive them.
 */
#include "game/bootstrap/game_data_wiring.h"

#include "game/data/data_paths.h"
#include "game/data/game_config.h"
#include "platform/app/engine.h"

namespace {

class GameDataPublisher : public IGameDataContext {
 public:
  explicit GameDataPublisher(GameDataContext& context) : context_(context) {}
  void SetCurrPlayerSoftCurrency(double currency, WorldType world) override {
    context_.SetCurrPlayerSoftCurrency(currency, world);
  }
  void SetCurrPlayerExperience(std::int32_t exp, WorldType world) override { context_.SetCurrPlayerExperience(exp, world); }
  void SetCurrPlayerHardCurrency(double amount) override { context_.SetCurrPlayerHardCurrency(amount); }
  void UpdateCrateTimerRewardedActive(bool value) override { context_.UpdateCrateTimerRewardedActive(value); }

 private:
  GameDataContext& context_;
};

}  // namespace

// The shared pointer owns only the adapter; the context behind it is borrowed.
std::shared_ptr<IGameDataContext> MakeGameDataPublisher(GameDataContext& context) {
  return std::make_shared<GameDataPublisher>(context);
}

void ConnectGameDataSources(GameDataContext& context, DataProvider& provider, StackableService& boosts,
                            std::function<WorldType()> activeWorld) {
  DataProvider* p = &provider;
  StackableService* b = &boosts;
  GameDataSources s;
  s.playerData = [p]() -> PlayerData* { return &p->GetPlayerData(); };
  s.persistPlayerData = [p] { p->PersistPlayerData(); };
  // Looks the config up on each call and answers 0 seconds when there is none.
  s.secondWorldCrateSpawnTime = [p] {
    const GameConfig* config = p->TryGetSingleData<GameConfig>(DataPaths::SECOND_WORLD_DATA);
    return config ? config->crateSpawnTime : 0.0f;
  };
  // Turns the provider's pointer into a copy, with null becoming an empty optional, so the caller
  // holds nothing that points into the provider's data.
  s.getMysteryBoxDataOfType = [p](std::string_view crateId) -> std::optional<MysteryBoxData> {
    const MysteryBoxData* box = p->GetMysteryBoxDataOfType(crateId);
    if (!box) return std::nullopt;
    return *box;
  };
  s.getPlayerLevel = [p](WorldType w) { return p->GetPlayerLevel(w); };
  // The cast to int drops any fraction: a requirement of 99.9 would be shown as 99.
  s.getExperienceRequired = [p](int level, WorldType w) { return static_cast<int>(p->GetExperienceRequired(level, w)); };
  s.hasReachedMaxLevel = [p](WorldType w) { return p->HasReachedMaxLevel(w); };
  // Copies each entry, so the list stays valid on its own but does not follow later changes in the
  // provider.
  s.getAllPurchasableBuildingsOfType = [p](BuildingType type, WorldType w) {
    std::vector<BuildingVO> out;
    for (const BuildingVO* vo : p->GetAllPurchasableBuildingsOfType(type, w)) out.push_back(*vo);
    return out;
  };
  s.getPurchaseCostOfBuildingId = [p](std::string_view id) { return p->GetPurchaseCostOfBuildingId(id); };
  s.hasMetPurchaseConditionForBuildingId = [p](std::string_view id) { return p->HasMetPurchaseConditionForBuildingId(id); };
  s.isBuildingUnlocked = [p](std::string_view id) { return p->IsBuildingUnlocked(id); };
  s.isGoldProductionEnabled = [b](WorldType w) { return b->IsGoldProductionEnabled(w); };
  s.getDoubleProductionRemainingTime = [b](WorldType w) { return b->GetRemainingTime(w); };
  s.subscribeTimeUpdate = [b](std::function<void(int, WorldType)> listener) { b->OnTimeUpdate.Add(std::move(listener)); };
  s.activeWorld = std::move(activeWorld);
  s.utcNowTicks = [] { return platform::Engine::Current().clock.UtcNowTicks(); };
  // Handed over last, when every source above has been filled in.
  context.SetSources(std::move(s));
}
