#pragma once
// The one turn the spinning props and barrels share: add to an accumulated angle and stand the
// object at that many degrees about its local z axis, nothing about x or y.
#include <cmath>

#include "platform/engine/Transform.h"

inline void SpinAboutZ(engine::Transform& t, float& z, float degrees) {
  z = std::fmod(z + degrees, 360.0f);
  t.SetLocalEulerAngles({0.0f, 0.0f, z});
}
