#pragma once
// An animation set that an Animator plays: its parameters, and layers of states whose clips pose the
// animated object's bones, with the transitions between the states. Controllers are shared, read-only
// assets; every Animator keeps its own playing state.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace anim {

/// Local pose values for named bones. A bone is a path of child names below the animated object, joined
/// by '/' ("Body/ArmL"); "" is the object itself.
class Pose {
 public:
  struct Entry {
    std::string bone;
    std::optional<glm::vec3> localPosition;
    std::optional<glm::quat> localRotation;
  };
  void SetPosition(std::string_view bone, const glm::vec3& localPosition) {
    At(bone).localPosition = localPosition;
  }
  void SetRotation(std::string_view bone, const glm::quat& localRotation) {
    At(bone).localRotation = localRotation;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  Entry& At(std::string_view bone);
  std::vector<Entry> entries_;
};

struct PositionKey {
  float time = 0.0f;  // seconds into the clip
  glm::vec3 localPosition{0.0f};
};
struct RotationKey {
  float time = 0.0f;  // seconds into the clip
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
/// Keyframes of one bone, each list in time order.
struct BoneTrack {
  std::string bone;
  std::vector<PositionKey> positions;
  std::vector<RotationKey> rotations;
};

/// A named call the clip makes to components on the animated object when it passes `normalizedTime`.
struct AnimationEvent {
  float normalizedTime = 0.0f;  // 0 the clip's start, 1 its end
  std::string function;
};

/// One motion: keyframed tracks, a procedural pose function, or both (the function's pose is laid over).
struct Clip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  std::vector<BoneTrack> tracks;
  /// Poses bones as a function of the clip's normalized time (0 to 1 within one pass).
  std::function<void(float normalizedTime, Pose& pose)> procedural;
  std::vector<AnimationEvent> events;

  /// Writes the pose at `normalizedTime` (counting passes: 2.25 is a quarter into the third) into `pose`.
  void Sample(float normalizedTime, Pose& pose) const;
};

struct State {
  std::string name;
  std::shared_ptr<const Clip> clip;  // empty: the state holds the rest pose
  float speed = 1.0f;                // multiplies the animator's speed
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;  // If / IfNot: a bool or trigger is set / not set
  float threshold = 0.0f;
};

/// A change of state, taken at once when every condition holds (and the exit time is reached, if used).
/// Triggers that a transition tests are used up when it is taken.
struct Transition {
  std::string from;  // "" from any state (except into the state already playing)
  std::string to;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of `from`
};

struct Layer {
  std::string name;
  float defaultWeight = 0.0f;  // layers above the base; the base layer starts at weight 1
  bool ikPass = false;         // the animator runs the inverse-kinematics pass for this layer
  std::string defaultState;    // "" the first state
  std::vector<State> states;
  std::vector<Transition> transitions;
};

enum class ParameterType { Float, Int, Bool, Trigger };
struct Parameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  float defaultValue = 0.0f;  // for bools and triggers, non-zero is set
};

struct AnimatorController {
  std::string name;
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
};

}  // namespace anim
