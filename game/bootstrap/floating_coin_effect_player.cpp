/*
 * Sets the coin image, the production look and the white text before Animate, so the animation
 * starts with this payout's values; an empty reference or missing component ends the call early.
 */
#include "game/bootstrap/floating_coin_effect_player.h"

#include "game/effects/floating_scene_object.h"
#include "game/effects/floating_scene_object_type.h"
#include "platform/core/color.h"
#include "platform/scene/scene_object.h"

void FloatingCoinEffectPlayer::Start(platform::ObjectRef effect, const CoinEffect& coin) {
  auto* floating = effect ? effect->GetComponent<FloatingSceneObject>() : nullptr;
  if (!floating) return;
  floating->SetImageType(FloatingSceneObjectType::Coin);
  floating->SetDoubleCoinProduction(coin.doubleProduction);
  floating->SetText(coin.text, platform::Color::White());
  floating->Animate();
}
