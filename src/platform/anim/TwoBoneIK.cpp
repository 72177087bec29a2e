#define GLM_ENABLE_EXPERIMENTAL  // Required for: glm::rotation (the turn between two directions)
#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace anim {
namespace {

constexpr float kTiny = 1e-5f;

// Turns `bone` in the world so that its direction `from` becomes `to`.
void TurnToward(engine::Transform& bone, const glm::vec3& from, const glm::vec3& to) {
  if (glm::length(from) < kTiny || glm::length(to) < kTiny) return;
  const glm::quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
  bone.SetRotation(turn * bone.rotation());
}

}  // namespace

void SolveTwoBoneIK(engine::Transform& upper, engine::Transform& lower, engine::Transform& end,
                    const glm::vec3& goal, float weight) {
  weight = std::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  const glm::vec3 root = upper.position();
  const glm::vec3 joint = lower.position();
  const glm::vec3 tip = end.position();
  const float a = glm::length(joint - root);
  const float b = glm::length(tip - joint);
  if (a < kTiny || b < kTiny) return;

  const glm::vec3 target = glm::mix(tip, goal, weight);
  glm::vec3 toTarget = target - root;
  const float reach = glm::length(toTarget);
  if (reach < kTiny) return;
  const glm::vec3 dir = toTarget / reach;
  const float c = std::clamp(reach, std::abs(a - b) + kTiny, a + b - kTiny);

  // The side the joint bends to: its offset from the root-target line, or any side for a straight limb.
  glm::vec3 bend = (joint - root) - glm::dot(joint - root, dir) * dir;
  if (glm::length(bend) < kTiny)
    bend = glm::cross(dir, std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  bend = glm::normalize(bend);

  const float cosRoot = std::clamp((a * a + c * c - b * b) / (2.0f * a * c), -1.0f, 1.0f);
  const glm::vec3 wantedJoint = root + a * (cosRoot * dir + std::sqrt(1.0f - cosRoot * cosRoot) * bend);

  TurnToward(upper, joint - root, wantedJoint - root);
  TurnToward(lower, end.position() - lower.position(), root + dir * c - lower.position());
}

}  // namespace anim
