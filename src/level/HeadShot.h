#pragma once
// The head of an enemy: the player's first hit on it counts one headshot for the level.
#include "platform/engine/Component.h"
#include "platform/kit/KitHooks.h"

class GameManager;

class HeadShot : public engine::Component, public kit::HeadHitReceiver {
 public:
  /// The level's controller, found when the head is made.
  GameManager* gm = nullptr;
  /// This head has been counted.
  bool headShot = false;

 protected:
  void Awake() override;

 public:
  void NoOfHeadShotsUpdate();

  // What the kit calls on the player's hits.
  bool alreadyCounted() const override { return headShot; }
  void OnHeadHit() override { NoOfHeadShotsUpdate(); }
};
