#pragma once
// SaveGrantNow: a reward is written to the store, flushed, the moment it is granted, so a kill
// right after the grant keeps it (the coalesced gold write would otherwise wait half a second).

#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"

inline void SaveGrantNow(DataProvider& provider) {
  provider.GetPlayerData().SetIsDirty(true);
  provider.PersistPlayerData();
  if (const auto& database = provider.Database()) database->PersistData();
}
