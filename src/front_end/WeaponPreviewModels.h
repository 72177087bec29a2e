#pragma once
// The store preview's weapon on its stand: shows the model of the weapon the preview's inventory
// holds, so switching the previewed weapon swaps the model.
#include <vector>

#include "platform/engine/Component.h"

namespace kit {
class WeaponInventory;
}

class WeaponPreviewModels : public engine::Component {
 public:
  kit::WeaponInventory* inventory = nullptr;
  /// One model per weapon index; empty entries show nothing.
  std::vector<engine::GameObject*> models;

 protected:
  void LateUpdate() override;

 private:
  int shown_ = -2;  // the index shown now; -2 before the first frame
};
