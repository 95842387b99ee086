#pragma once
// Helpers the whole-game tests share: a saved city to start from and the JSON lines of a run.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace headless_support {

// A returning player's record with three level-0 houses in the first world, at (1, 3) to (3, 3).
inline std::string RecordWithHouses() {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  nlohmann::json record = nlohmann::json::parse(in);
  nlohmann::json houses = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) {
    houses.push_back({{"BuildingId", "residential_0"}, {"EntityId", i}, {"GridPosition", {{"x", 1 + i}, {"y", 3}}},
                      {"IsCrate", false}, {"Level", 0}, {"Type", 1}, {"WorldType", 0}});
  }
  record["NewWorldData"][0]["Buildings"] = houses;
  return record.dump();
}

// Runs quenby headless on `dataDir` (seed 5, the clock at 2026-12-23T10:00:00Z) with `script` on its
// input and `extra` options after the usual ones.
inline testing_support::ProcessResult RunHeadless(const std::filesystem::path& dataDir, const std::string& script,
                                                  const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args{"--headless", "--data-dir", dataDir.string(), "--seed", "5",
                                "--clock",    "2026-12-23T10:00:00Z", "--script", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testing_support::RunProcess(QUENBY_EXECUTABLE, args, script);
}

// Every JSON line (each `dump`) the run printed, in order.
inline std::vector<nlohmann::json> Dumps(const testing_support::ProcessResult& r) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '{') out.push_back(nlohmann::json::parse(line));
  }
  return out;
}

}  // namespace headless_support
