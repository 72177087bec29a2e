#pragma once
// Plays an animation set on its object: parameters and triggers drive transitions between states,
// layers blend by weight, clips pose named child bones and fire animation events, and an
// inverse-kinematics pass lets components place hands and feet. It poses in LateUpdate, so parameters
// set in any Update show in the same frame.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace anim {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// The bones of one limb, as paths below the animated object; a chain with an empty name is not solved
/// and its goal is only stored.
struct IKChain {
  std::string upper, lower, end;
};

class Animator : public engine::Component {
 public:
  /// The animation set; may be replaced at any time, which restarts every layer in its default state.
  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  /// Multiplies the playing speed of every layer. Default 1.
  float speed = 1.0f;
  /// Plays in real time, unaffected by the game's time scale (a cut scene while time is frozen).
  bool unscaledTime = false;
  /// Limbs for the IK goals, indexed by AvatarIKGoal.
  std::array<IKChain, 4> ikChains;

  // Parameters. An unknown name or a parameter of another type is ignored with a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);

  // Layers: 0 is the base. An index out of range is ignored with a warning (reads give 0).
  int layerCount();
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer);

  /// Starts `stateName` on `layer` (-1: the first layer that has it) at `normalizedTime`.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  /// The state playing on `layer`; "" when there is none.
  std::string currentStateName(int layer = 0);
  /// Time in the playing state: 0 at its start, 1 at the end of one pass, beyond for later passes.
  float normalizedTime(int layer = 0);

  // Inverse-kinematics goals, in world space; weights from 0 to 1. They keep their values until set again.
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
  glm::quat GetIKRotation(AvatarIKGoal goal) const;
  void SetLookAtWeight(float weight);
  float lookAtWeight() const { return lookAtWeight_; }
  void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
  glm::vec3 lookAtPosition() const { return lookAtPosition_; }

 protected:
  void LateUpdate() override;

 private:
  struct ParameterValue {
    std::string name;
    ParameterType type;
    float value;
  };
  struct LayerState {
    int state = -1;  // index into the layer's states
    float seconds = 0.0f;
    float previousNormalized = 0.0f;
    bool entered = true;  // events at the clip's very start still fire
    float weight = 0.0f;
  };
  struct IKGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  struct Bone {
    engine::Ref<engine::GameObject> object;  // found again by its path if it goes away
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void Bind();
  ParameterValue* FindParameter(std::string_view name, ParameterType type);
  bool ValidLayer(int layer);
  void EnterState(int layer, int state, float normalizedTime);
  float StateLength(int layer) const;
  void TakeTransition(int layer);
  bool ConditionsHold(const Transition& t);
  void Advance(int layer, float dt, std::vector<std::string>& events);
  void PoseBones();
  Bone* BoneAt(std::string_view path);
  void RunIKPass();
  void SendEvents(const std::vector<std::string>& events);
  IKGoal* GoalAt(AvatarIKGoal goal);  // nullptr for a goal out of range
  const IKGoal& GoalOrNone(AvatarIKGoal goal) const;

  std::shared_ptr<AnimatorController> bound_;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerState> layers_;
  std::array<IKGoal, 4> goals_;
  float lookAtWeight_ = 0.0f;
  glm::vec3 lookAtPosition_{0.0f};
  std::unordered_map<std::string, Bone> bones_;
  std::vector<std::string> unheardEvents_;  // warned about once each
  Pose scratch_;
};

}  // namespace anim
