/*
 * A single ping-pong tween, started once, swings the scale between its value at start and
 * newScale.
 */
#include "presentation/UI_ScaleTo.h"

#include "platform/tween/Tween.h"

void UI_ScaleTo::Start() {
  tween::Tween::ScaleTo(&gameObject(),
                        tween::Hash("scale", newScale, "time", time, "easeType", tween::EaseType::EaseOutSine,
                                    "loopType", "pingPong", "ignoretimescale", true));
}
