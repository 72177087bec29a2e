#pragma once
// Gives the mesh exploder's fragments something to draw: each new fragment gets a box of its size
// whose colour fades with the fragment. It sits beside the exploder.
#include "platform/engine/Component.h"

namespace scenes {

class FragmentLooks : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace scenes
