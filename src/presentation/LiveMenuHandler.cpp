#include "presentation/LiveMenuHandler.h"

#include <cmath>

#include "platform/engine/GameObject.h"

void LiveMenuHandler::OnEnable() { StartCoroutine(Cycle()); }

void LiveMenuHandler::StartLevelAnims() { StartCoroutine(Cycle()); }

void LiveMenuHandler::StopLevelAnims() { StopAllCoroutines(); }

engine::Routine LiveMenuHandler::Cycle() {
  if (animScene.empty()) co_return;
  for (size_t slide = 0; slide < animScene.size(); ++slide) {
    if (animScene[slide]) animScene[slide]->SetActive(true);
    co_await engine::WaitForSeconds(SecondsOf(slide));
    if (slide < animScene.size() && animScene[slide]) animScene[slide]->SetActive(false);
  }
  // One pass done: every cycle stops (a second one started alongside too) and a single new one runs.
  StopAllCoroutines();
  StartCoroutine(Cycle());
}

float LiveMenuHandler::SecondsOf(size_t slide) const {
  if (slide >= scenesTime.size()) return 0.0f;
  const float seconds = scenesTime[slide];
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
