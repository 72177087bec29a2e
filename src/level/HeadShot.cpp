/*
 * Finds the level's controller on waking and adds each head at most once to its headshot count and
 * label.
 */
#include "level/HeadShot.h"

#include <string>

#include "level/GameManager.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"

void HeadShot::Awake() { gm = scene().FindObjectOfType<GameManager>(); }

void HeadShot::NoOfHeadShotsUpdate() {
  // Without a controller the head stays uncounted, as headShot is set only after the count.
  if (headShot || !gm) return;
  ++gm->NoOfHeadShots;
  if (gm->NoOfHeadShotsText) gm->NoOfHeadShotsText->SetText(std::to_string(gm->NoOfHeadShots));
  headShot = true;
}
