#pragma once
// The robot of the victory display: it holds the model of the weapon the player holds, with the
// animation set that fits it (sniper rifles 8 and 9, the minigun 10, a rifle stance for the rest).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace anim {
struct AnimatorController;
}
namespace kit {
class WeaponInventory;
}

class VictoryAnimation : public engine::Component {
 public:
  /// Carries the animator whose animation set is replaced.
  engine::GameObject* VictoryRobot = nullptr;
  /// Animation sets: weapons 8 and 9; every other weapon; weapon 10.
  std::shared_ptr<anim::AnimatorController> Sniper;
  std::shared_ptr<anim::AnimatorController> Rifle;
  std::shared_ptr<anim::AnimatorController> MiniGun;
  /// The player's weapons; the one in hand picks the model and the set.
  kit::WeaponInventory* weapon = nullptr;
  /// One model per weapon index, held by the robot.
  std::vector<engine::GameObject*> Weapons;

 protected:
  void Start() override;
};
