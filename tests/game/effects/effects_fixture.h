#pragma once
// An engine over a scratch folder with the effect components registered, stepped a fixed frame at
// a time through the scene hooks, the delayed calls and the tweens, the way the application's loop
// runs them; and one over the shipped resources with the shipped pools started.

#include <cmath>
#include <filesystem>
#include <memory>

#include "framework/common/pool_provider.h"
#include "game/effects/effect_components.h"
#include "platform/core/log.h"
#include "tests/framework/common/engine_fixture.h"
#include "support/shipped_resources.h"

// One frame through the scene hooks and the tweens, the parts of the loop effects depend on.
inline void StepEffectsFrame(platform::Engine& engine, double frameSeconds) {
  engine.clock.Advance(frameSeconds);
  platform::Scene& scene = engine.GetScene();
  scene.SetFrameTime(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
  scene.RunStart();
  scene.RunUpdate();
  scene.RunLateUpdate();
  engine.delayedCalls.Update();
  engine.tweens.Update(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
  scene.FlushDestroyed();
}

class EffectsFixture : public EngineFixture {
 protected:
  EffectsFixture() { RegisterEffectComponents(engine.templates); }

  void Step() { StepEffectsFrame(engine, kFrame); }
  // Whole frames covering `seconds` of real time.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Step();
  }
};

// The shipped effect templates, served by the shipped pools.
class ShippedPoolsFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    RegisterEffectComponents(engine.templates);
    pools = PoolProvider::Load(engine);
    ASSERT_NE(pools, nullptr);
    pools->Start();
  }
  void TearDown() override {
    if (pools) pools->Destroy();
  }

  void RunFor(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) StepEffectsFrame(engine, kFrame);
  }

  platform::LogCapture log;  // from before the pools load
  platform::Engine engine{platform::EngineConfig{testing_support::ShippedResources(), 1}, nullptr};
  platform::Engine::Scope scope{engine};
  std::unique_ptr<PoolProvider> pools;
};
