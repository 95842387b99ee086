#pragma once
// A running engine over a scratch resources folder, made current for the test: what scene-level
// framework pieces need. Frames are stepped by hand with a fixed length.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/engine.h"
#include "support/temp_dir.h"

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void WriteResource(const std::string& path, const std::string& text) {
    auto file = dir.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // One frame of the parts of the loop these pieces hook into: the clock, Start, Update,
  // LateUpdate, routines and the release of destroyed objects.
  void RunFrame() {
    engine.clock.Advance(kFrame);
    platform::Scene& scene = engine.GetScene();
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
    engine.routines.Update();
    engine.routines.RunEndOfFrame();
    scene.FlushDestroyed();
  }

  platform::Scene& Scene() { return engine.GetScene(); }

  testing_support::TempDir dir;
  platform::Engine engine{platform::EngineConfig{dir.Path(), 7, {1080, 1920}}, nullptr};
  platform::Engine::Scope scope{engine};
};
