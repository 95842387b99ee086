/*
 * Steps the fill while the animation runs; the finishing step still writes the exact target.
 */
#include "framework/binding/image_fill_binding.h"

#include "platform/app/engine.h"

void ImageFillBinding::Update() {
  if (component == nullptr || !animation.Running()) return;
  component->SetFillAmount(animation.Advance(platform::Engine::Current().clock.DeltaTime()));
}
