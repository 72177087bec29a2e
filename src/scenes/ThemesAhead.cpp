/*
 * Calls the level scene's painting code whenever the component is enabled, keeping no state.
 */
#include "scenes/ThemesAhead.h"

#include "scenes/GamePlay.h"

namespace scenes {

void ThemesAhead::OnEnable() { PaintThemesAhead(); }

}  // namespace scenes
