#pragma once
// The effect components' template loaders: AutoDisable, FxTextSetter, FloatingSceneObject, Rotate
// and UVAnimation, each under its type name. Run once at start-up, before any effect template is
// instantiated (the pools fill when their provider starts).

namespace platform {
class TemplateLibrary;
}  // namespace platform

void RegisterEffectComponents(platform::TemplateLibrary& templates);
