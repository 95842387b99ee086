#pragma once
// A running engine over a scratch resources folder, made current for the test, with the game's
// entity pool. Frames are stepped by hand: the clock, then delayed calls, then tweens, then the
// release of destroyed objects, as the application loop does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/entities/game_pool.h"
#include "platform/app/engine.h"
#include "support/temp_dir.h"

class EntityFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  void WriteResource(const std::string& path, const std::string& text) {
    auto file = dir.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // An SVG picture of the given pixel size under Sprites/<name>.
  void WriteSprite(const std::string& name, int width, int height) {
    WriteResource("Sprites/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                                  std::to_string(width) + "\" height=\"" + std::to_string(height) +
                                                  "\"></svg>");
  }

  void Step(double seconds) {
    engine.clock.Advance(seconds);
    engine.delayedCalls.Update();
    engine.tweens.Update(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
    engine.GetScene().FlushDestroyed();
  }
  void StepFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Step(kFrame);
  }

  platform::Scene& Scene() { return engine.GetScene(); }

  testing_support::TempDir dir;
  platform::Engine engine{platform::EngineConfig{dir.Path(), 7, {1080, 1920}}, nullptr};
  platform::Engine::Scope scope{engine};
  GamePool pool;
};
