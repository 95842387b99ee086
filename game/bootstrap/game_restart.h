#pragma once
// GameRestart: deleting one's data and starting again as a new player, inside the running process.
//
// DeleteDataAndRestart asks the scene manager for the loading scene; at the end of the frame the
// game scene is torn down, and only then, with nothing of the old game left to save its record
// again, every persisted key and every entry of the preferences store are deleted and the store
// saved (QuenbyServices::DeleteDataFromDevice), and the process-wide state is put back as it was
// before the first start (ResetProcessState). The loading scene then loads the game scene, whose
// start-up finds an empty store: a first start.
//
// ResetProcessState is the one list of the game's class-wide state; whatever the game keeps
// beyond a scene (a class-wide event, a flag, a registry) is reset there, or a restart would
// differ from a fresh start.

namespace platform {
class Engine;
}

class GameRestart {
 public:
  GameRestart() = delete;

  static void DeleteDataAndRestart(platform::Engine& engine);
  static void ResetProcessState();
};
