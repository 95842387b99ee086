#pragma once
// FloatingSceneObjectType: which picture a floating number shows beside its text; the values index
// FloatingSceneObject's pictures.

enum class FloatingSceneObjectType {
  Coin = 0,
  Bucks = 1,
  PartyNote = 2,
  NumOfFloatingSceneObjectType = 3,
};
