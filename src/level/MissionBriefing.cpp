#include "level/MissionBriefing.h"

#include "level/GameManager.h"

void MissionBriefing::Start() {
  if (gm) gm->StartCoroutine(gm->Typer(instruction));
}
