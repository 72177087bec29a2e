#pragma once
// Shows the model of the weapon in hand: one object per weapon index, only the current one
// active, swapped the frame the inventory's current weapon changes.
#include <vector>

#include "platform/engine/Component.h"

namespace kit {

class WeaponInventory;

class ViewModelSwitcher : public engine::Component {
 public:
  WeaponInventory* inventory = nullptr;
  /// The model of each weapon index; indices may share one. Empty entries (and indices past the
  /// end) show nothing.
  std::vector<engine::GameObject*> models;

 protected:
  // Late, so a weapon selected during this frame's updates is already shown this frame.
  void LateUpdate() override;

 private:
  int shown_ = -2;  // the index shown now; -2 before the first frame
};

}  // namespace kit
