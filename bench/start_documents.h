#pragma once
// The JSON documents a cold start of the full city reads (the configuration documents, the pool
// list, the grid tiles, the two building templates standing on the grids and the two payout effects
// their pools fill first, the game scene with its HUD and every view; not the image factory nor the
// new player's record, which a returning player's start leaves alone) and their bytes: the
// yardstick a start is compared with, since reading them is the least a start must do. The saved
// record is parsed too and is added by the caller.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::string> StartDocumentTexts(const std::filesystem::path& resources) {
  namespace fs = std::filesystem;
  std::vector<fs::path> paths{resources / "PoolingSystem.json",
                              resources / "Prefabs/Buildings/residential_5.json",
                              resources / "Prefabs/Buildings/sunset_residential_5.json",
                              resources / "Prefabs/Effects/floatingCoinFX.json",
                              resources / "Prefabs/Effects/floatingBucksFX.json",
                              resources / "Scenes/Game.json",
                              resources / "UI/HUD.json"};
  for (const char* folder : {"Data", "Prefabs/Grid", "UI/Views"}) {
    for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      if (name == "BuildingImageFactory.json" || name == "defaultPlayerData.json") continue;
      paths.push_back(entry.path());
    }
  }
  std::vector<std::string> texts;
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return texts;
}
