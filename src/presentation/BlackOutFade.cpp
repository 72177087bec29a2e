/*
 * Once a frame the overlay's alpha is set from the share of fadeSeconds gone by, so 0.25 s into a
 * 1 s fade gives 0.75.
 */
#include "presentation/BlackOutFade.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

void BlackOutFade::OnEnable() { StartCoroutine(Fade()); }

engine::Routine BlackOutFade::Fade() {
  auto* overlay = GetComponent<ui::Image>();
  for (float t = 0.0f; t < fadeSeconds; t += engine::Time::unscaledDeltaTime()) {
    if (overlay) overlay->color.a = 1.0f - t / fadeSeconds;
    co_await engine::NextFrame();
  }
  if (overlay) overlay->color.a = 1.0f;  // black again for the next time it is shown
  gameObject().SetActive(false);
}
