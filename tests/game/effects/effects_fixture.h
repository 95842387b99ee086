#pragma once
// An engine over a scratch folder with the effect components registered, stepped a fixed frame at
// a time through the scene hooks and the tweens, the way the application's loop runs them.

#include <cmath>

#include "game/effects/effect_components.h"
#include "tests/framework/common/engine_fixture.h"

// One frame through the scene hooks and the tweens, the parts of the loop effects depend on.
inline void StepEffectsFrame(platform::Engine& engine, double frameSeconds) {
  engine.clock.Advance(frameSeconds);
  platform::Scene& scene = engine.GetScene();
  scene.SetFrameTime(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
  scene.RunStart();
  scene.RunUpdate();
  scene.RunLateUpdate();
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
