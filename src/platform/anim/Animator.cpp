/*
 * Plays the assigned controller on one object, a frame at a time, from LateUpdate. For each layer
 * in turn it takes at most one transition, then moves the clock on and collects the events passed;
 * after that it poses the bones, sends the events and solves the limbs. Parameter and layer calls
 * run Bind first, which rebuilds parameters_ and layers_ together when the controller was swapped,
 * so an index into layers_ also fits bound_->layers. Inverse kinematics comes last because it
 * corrects the pose the clips have just written.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/EventReceiver.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace anim {
namespace {

constexpr int kMaxEventPasses = 4;  // a long frame fires a looping clip's events at most this often

// NaN and both infinities become 0; std::clamp alone would let NaN through into the blend weights.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "a float";
    case ParameterType::Int:
      return "an integer";
    case ParameterType::Bool:
      return "a bool";
    case ParameterType::Trigger:
      return "a trigger";
  }
  return "";
}

}  // namespace

// Parameters --------------------------------------------------------------------------------------

Animator::ParameterValue* Animator::FindParameter(std::string_view name, ParameterType type) {
  // Binding first makes the lookup use the controller assigned now. The returned pointer goes into
  // parameters_, so it is good only until the next rebind.
  Bind();
  for (ParameterValue& p : parameters_) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    engine::Debug::LogWarning("Animator parameter '" + p.name + "' is not " + TypeName(type));
    return nullptr;
  }
  engine::Debug::LogWarning("Animator on '" + gameObject().name() + "' has no parameter '" +
                            std::string(name) + "'");
  return nullptr;
}

// Every parameter type is stored as a float; a set trigger is 1 and stays so until a transition
// that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, ParameterType::Trigger)) p->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, ParameterType::Trigger)) p->value = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, ParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) {
  auto* p = FindParameter(name, ParameterType::Bool);
  return p && p->value != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  // A value that is not finite is dropped and the old one kept.
  if (auto* p = FindParameter(name, ParameterType::Float); p && std::isfinite(value)) p->value = value;
}
float Animator::GetFloat(std::string_view name) {
  auto* p = FindParameter(name, ParameterType::Float);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  // The float storage holds integers exactly up to a magnitude of 16777216, which also keeps
  // Equals conditions exact in that range.
  if (auto* p = FindParameter(name, ParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) {
  auto* p = FindParameter(name, ParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

// Layers and states -------------------------------------------------------------------------------

void Animator::Bind() {
  // Only the pointer is compared, so the check is cheap enough for every call, but parameters or
  // layers added to a controller already bound are not noticed.
  if (bound_ == runtimeAnimatorController) return;
  bound_ = runtimeAnimatorController;
  parameters_.clear();
  layers_.clear();
  // With no controller both lists stay empty, so layer checks fail before bound_ is dereferenced.
  if (!bound_) return;
  for (const Parameter& p : bound_->parameters) parameters_.push_back({p.name, p.type, p.defaultValue});
  layers_.resize(bound_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& layer = bound_->layers[i];
    layers_[i].weight = i == 0 ? 1.0f : Clamp01(layer.defaultWeight);
    // The first state is the fallback when defaultState is empty or unknown; -1 marks a layer
    // without states.
    int state = layer.states.empty() ? -1 : 0;
    for (size_t s = 0; s < layer.states.size(); ++s)
      if (layer.states[s].name == layer.defaultState) state = static_cast<int>(s);
    EnterState(static_cast<int>(i), state, 0.0f);
  }
}

int Animator::layerCount() {
  Bind();
  return static_cast<int>(layers_.size());
}

bool Animator::ValidLayer(int layer) {
  Bind();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  engine::Debug::LogWarning("Animator on '" + gameObject().name() + "' has no layer " +
                            std::to_string(layer));
  return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (ValidLayer(layer)) layers_[layer].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) { return ValidLayer(layer) ? layers_[layer].weight : 0.0f; }

// Needs a bound controller and valid indices. The layer's weight is left alone, so changing state
// never changes how strongly the layer blends.
void Animator::EnterState(int layer, int state, float normalizedTime) {
  LayerState& ls = layers_[layer];
  ls.state = state;
  const float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  // StateLength reads ls.state, so the state must be set before this line. Starting a 2 second
  // clip at 0.5 puts the clock at 1 second.
  ls.seconds = start * StateLength(layer);
  ls.previousNormalized = start;
  ls.entered = true;
}

// Does not bind or check the index; callers do both first. No state, no clip or a negative length
// all give 0.
float Animator::StateLength(int layer) const {
  const LayerState& ls = layers_[layer];
  if (ls.state < 0) return 0.0f;
  const auto& clip = bound_->layers[layer].states[ls.state].clip;
  return clip ? std::max(0.0f, clip->length) : 0.0f;
}

// The change is immediate, and naming the state already playing restarts it. A layer index that
// does not exist simply matches nothing and ends in the warning.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Bind();
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    const auto& states = bound_->layers[l].states;
    for (size_t s = 0; s < states.size(); ++s)
      if (states[s].name == stateName) {
        EnterState(l, static_cast<int>(s), normalizedTime);
        return;
      }
  }
  engine::Debug::LogWarning("Animator on '" + gameObject().name() + "' has no state '" +
                            std::string(stateName) + "'");
}

std::string Animator::currentStateName(int layer) {
  Bind();
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return "";
  return bound_->layers[layer].states[layers_[layer].state].name;
}

// The result is not wrapped or capped: 5 seconds into a 2 second clip gives 2.5, looping or not.
// Exit times and events count passes this way, and Clip::Sample does the wrapping or clamping.
float Animator::normalizedTime(int layer) {
  Bind();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  const float length = StateLength(layer);
  return length > 0.0f ? layers_[layer].seconds / length : 1.0f;  // an empty state is over at once
}

// An empty list holds, which lets a transition depend on its exit time alone.
bool Animator::ConditionsHold(const Transition& t) {
  for (const Condition& c : t.conditions) {
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [&](const ParameterValue& p) { return p.name == c.parameter; });
    // An unknown parameter fails the condition, even for IfNot.
    if (it == parameters_.end()) return false;
    const float v = it->value;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        holds = v == 0.0f;
        break;
      case ConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case ConditionMode::Less:
        holds = v < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// The order of the list is the priority: the first transition that qualifies is taken and the rest
// wait for a later frame.
void Animator::TakeTransition(int layer) {
  const Layer& def = bound_->layers[layer];
  const LayerState& ls = layers_[layer];
  const std::string current = ls.state >= 0 ? def.states[ls.state].name : "";
  for (const Transition& t : def.transitions) {
    if (!t.from.empty() && t.from != current) continue;
    // Without this, a transition from any state would restart its own target in each frame that
    // its conditions hold.
    if (t.from.empty() && t.to == current) continue;
    // This reads the clock as the last Advance left it. An exit time of 2.5 waits until halfway
    // through the third pass.
    if (t.hasExitTime && normalizedTime(layer) < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    const auto to =
        std::find_if(def.states.begin(), def.states.end(), [&](const State& s) { return s.name == t.to; });
    // A missing target is skipped before any trigger is cleared, so a later transition can still
    // use the trigger.
    if (to == def.states.end()) continue;
    // Layers share the parameters and run in order, so a trigger used up here is already clear for
    // the layers above in the same frame.
    for (const Condition& c : t.conditions)
      for (ParameterValue& p : parameters_)
        if (p.name == c.parameter && p.type == ParameterType::Trigger) p.value = 0.0f;
    EnterState(layer, static_cast<int>(to - def.states.begin()), 0.0f);
    return;
  }
}

// The frame ----------------------------------------------------------------------------------------

void Animator::LateUpdate() {
  Bind();
  if (!bound_) return;
  // A speed that is not finite counts as 0: the clocks stand still, but transitions are still
  // tested.
  const float dt = (unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) *
                   (std::isfinite(speed) ? speed : 0.0f);
  std::vector<std::string> events;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    // Changing state before advancing lets the new state receive this frame's time and show in
    // this frame's pose.
    TakeTransition(l);
    Advance(l, dt, events);
  }
  PoseBones();
  // Events wait until the layer loop is over because a receiver may call Play or swap the
  // controller, which would change layers_ during the loop.
  SendEvents(events);
  if (gameObject().activeInHierarchy()) RunIKPass();  // an event may have hidden the object
}

void Animator::Advance(int layer, float dt, std::vector<std::string>& events) {
  LayerState& ls = layers_[layer];
  if (ls.state < 0) return;
  const State& state = bound_->layers[layer].states[ls.state];
  // A negative speed plays backwards but stops at the clip's start.
  ls.seconds = std::max(0.0f, ls.seconds + dt * state.speed);
  // Events fire in the window after `before` up to and including `now`, so one lying on a frame
  // boundary fires once. The first step after entering also includes `before` itself. Playing
  // backwards makes the window empty.
  const float before = ls.previousNormalized;
  const float now = normalizedTime(layer);
  const bool entered = ls.entered;
  ls.previousNormalized = now;
  ls.entered = false;
  // The window has already moved on, so events passed at zero weight are lost rather than fired
  // late when the weight rises.
  if (!state.clip || layers_[layer].weight <= 0.0f) return;
  const Clip& clip = *state.clip;
  for (const AnimationEvent& e : clip.events) {
    if (!clip.loop) {
      if ((e.normalizedTime > before || (entered && e.normalizedTime >= before)) && e.normalizedTime <= now &&
          e.normalizedTime <= 1.0f)
        events.push_back(e.function);
      continue;
    }
    // Each pass repeats the events one unit later. From 0.9 to 1.2, an event at 0.1 is tried at
    // 0.1 and 1.1, and only 1.1 fires. After a long step the search starts at most four passes
    // back: from 0.5 to 20.5 it begins at pass 16.
    const int firstPass =
        std::max(static_cast<int>(std::floor(before)), static_cast<int>(std::floor(now)) - kMaxEventPasses);
    for (int pass = firstPass; pass <= static_cast<int>(std::floor(now)); ++pass) {
      const float at = static_cast<float>(pass) + e.normalizedTime;
      if ((at > before || (entered && at >= before)) && at <= now) events.push_back(e.function);
    }
  }
}

// The rest pose is recorded when a bone is first found, so a bone must be looked up here before
// the animator moves it. Pointers to unordered_map elements survive later insertions, which lets
// RunIKPass hold three at once.
Animator::Bone* Animator::BoneAt(std::string_view path) {
  auto it = bones_.find(std::string(path));
  if (it != bones_.end() && it->second.object) return &it->second;
  engine::Transform* t = path.empty() ? &transform() : transform().Find(path);
  // A failed lookup is not cached, so a child added later is found.
  if (!t) return nullptr;
  Bone& bone = bones_[std::string(path)];
  bone.object = &t->gameObject();
  bone.restPosition = t->localPosition();
  bone.restRotation = t->localRotation();
  return &bone;
}

void Animator::PoseBones() {
  // Every bone the animator has moved starts again from its rest pose; each layer blends over the last.
  for (auto& [path, bone] : bones_) {
    bone.position = bone.restPosition;
    bone.rotation = bone.restRotation;
  }
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const LayerState& ls = layers_[l];
    if (ls.state < 0 || ls.weight <= 0.0f) continue;
    const auto& clip = bound_->layers[l].states[ls.state].clip;
    if (!clip) continue;
    scratch_.Clear();
    clip->Sample(normalizedTime(l), scratch_);
    for (const Pose::Entry& e : scratch_.entries()) {
      Bone* bone = BoneAt(e.bone);
      if (!bone) continue;
      // Values the clip leaves unset keep the result of the layers below. A position of 10 blended
      // with 20 at weight 0.25 becomes 12.5.
      if (e.localPosition) bone->position = glm::mix(bone->position, *e.localPosition, ls.weight);
      if (e.localRotation) bone->rotation = glm::slerp(bone->rotation, *e.localRotation, ls.weight);
    }
  }
  for (auto& [path, bone] : bones_)
    if (engine::GameObject* object = bone.object.get()) {
      object->transform().SetLocalPosition(bone.position);
      object->transform().SetLocalRotation(bone.rotation);
    }
}

void Animator::SendEvents(const std::vector<std::string>& events) {
  for (const std::string& function : events) {
    if (!gameObject().activeInHierarchy()) return;  // an earlier event hid the object: the rest are void
    bool heard = false;
    // Each receiver gets the event, even after another has answered. The size is read anew each
    // round because a call may add or remove components.
    for (size_t k = 0; k < gameObject().components().size(); ++k)
      if (auto* receiver = dynamic_cast<EventReceiver*>(gameObject().components()[k].get()))
        heard = receiver->ReceiveAnimationEvent(function) || heard;
    if (!heard && std::find(unheardEvents_.begin(), unheardEvents_.end(), function) == unheardEvents_.end()) {
      unheardEvents_.push_back(function);
      engine::Debug::LogWarning("Animation event '" + function + "' on '" + gameObject().name() +
                                "' has no receiver");
    }
  }
}

void Animator::RunIKPass() {
  // Goals set during these calls are solved below in the same frame. bound_ and both sizes are
  // checked each round because a call may rebind the controller.
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l)
    if (bound_ && l < static_cast<int>(bound_->layers.size()) && bound_->layers[l].ikPass)
      scene().SendAnimatorIK(gameObject(), l);
  for (size_t g = 0; g < goals_.size(); ++g) {
    const IKChain& chain = ikChains[g];
    const IKGoal& goal = goals_[g];
    if (chain.end.empty() || (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f)) continue;
    // BoneAt also enters these bones in bones_, so the next PoseBones resets them and the turns do
    // not build up over frames.
    Bone* upper = BoneAt(chain.upper);
    Bone* lower = BoneAt(chain.lower);
    Bone* end = BoneAt(chain.end);
    if (!upper || !lower || !end) continue;
    engine::Transform& endT = end->object->transform();
    SolveTwoBoneIK(upper->object->transform(), lower->object->transform(), endT, goal.position,
                   goal.positionWeight);
    // The limb is bent first, since turning its bones would carry the end away from a rotation set
    // earlier.
    if (goal.rotationWeight > 0.0f)
      endT.SetRotation(glm::slerp(endT.rotation(), goal.rotation, goal.rotationWeight));
  }
}

// IK goals -----------------------------------------------------------------------------------------

Animator::IKGoal* Animator::GoalAt(AvatarIKGoal goal) {
  // A negative value turns into a huge size_t, so one comparison covers both ends of the range.
  const auto index = static_cast<size_t>(goal);
  return index < goals_.size() ? &goals_[index] : nullptr;
}
const Animator::IKGoal& Animator::GoalOrNone(AvatarIKGoal goal) const {
  static const IKGoal kNone;
  const auto index = static_cast<size_t>(goal);
  return index < goals_.size() ? goals_[index] : kNone;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = GoalAt(goal)) g->positionWeight = Clamp01(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return GoalOrNone(goal).positionWeight; }
void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
  if (IKGoal* g = GoalAt(goal)) g->position = position;
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return GoalOrNone(goal).position; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = GoalAt(goal)) g->rotationWeight = Clamp01(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return GoalOrNone(goal).rotationWeight; }
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
  // slerp needs a unit quaternion.
  if (IKGoal* g = GoalAt(goal)) g->rotation = glm::normalize(rotation);
}
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const { return GoalOrNone(goal).rotation; }
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = Clamp01(weight); }

}  // namespace anim
