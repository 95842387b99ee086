#include "game/bootstrap/driver_commands.h"

#include <array>

#include "framework/binding/context_json.h"
#include "framework/persistence/persistency_service.h"
#include "game/bootstrap/main.h"
#include "game/bootstrap/quenby_services.h"
#include "game/data/data_provider.h"
#include "game/data/player_data_json.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world_dump.h"
#include "platform/app/engine.h"
#include "platform/headless/script_driver.h"

void RegisterDriverCommands(platform::ScriptDriver& driver, Main& main) {
  Main* m = &main;
  driver.AddDumpSection("worlds", [] {
    const auto& worlds = Main::Worlds();
    std::array<const World*, 2> list{worlds[0], worlds[1]};
    if (!list[0] || !list[1]) return nlohmann::json::array();
    return WorldDump::DescribeWorlds(list);
  });
  driver.AddDumpSection("context", [] { return ContextToJson(GameDataContext::Instance()); });
  driver.AddDumpSection("player", [m] {
    DataProvider* provider = m->GetDataProvider();
    if (!provider) return nlohmann::json();
    return EncodePlayerData(provider->GetPlayerData(), platform::Engine::Current().clock.LocalNowTicks());
  });
  driver.AddDumpSection("persisted", [] {
    nlohmann::json out = nlohmann::json::object();
    if (!QuenbyServices::IsInitialized()) return out;
    auto* db = dynamic_cast<PersistencyService*>(QuenbyServices::GetDB().get());
    if (!db) return out;
    for (const std::string& key : db->GetKeys()) {
      auto value = db->GetItem(key, std::nullopt);
      if (!value || out.contains(key)) continue;
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Long texts (the player record) are dumped by their own section.
            if constexpr (std::is_same_v<T, std::string>) {
              out[key] = v.size() > 120 ? v.substr(0, 120) + "..." : v;
            } else {
              out[key] = v;
            }
          },
          *value);
    }
    return out;
  });
}
