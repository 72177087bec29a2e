#include "level/MissionBriefing.h"

#include "level/GameManager.h"
#include "platform/engine/GameObject.h"

void MissionBriefing::Start() {
  if (gm) StartCoroutine(BriefAfterIntro());
}

engine::Routine MissionBriefing::BriefAfterIntro() {
  // The briefing freezes game time, in which the intro plays; so it waits for the intro to hand
  // over (the intro hides its root when it does, also when skipped).
  GameManager* manager = gm;
  co_await engine::WaitUntil(
      [manager] { return !manager->StartingAnimation || !manager->StartingAnimation->activeInHierarchy(); });
  manager->StartCoroutine(manager->Typer(instruction));
}
