#pragma once
// On the level grid: while the player picks a level, the map's pictures are painted on threads
// of their own, so the first level's build does not wait for them.
#include "platform/engine/Component.h"

namespace scenes {

class ThemesAhead : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace scenes
