/*
 * Turns the player's last hit into a line of text and a short turn of the view. Show fixes the
 * start and target angles once, and LateUpdate eases between them until turnSeconds have passed,
 * so a robot that walks on is not followed.
 */
#include "level/DeathCause.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/ui/Text.h"

std::string DeathCause::Describe() const {
  if (!player) return {};
  const kit::DamageInfo& hit = player->lastDamage();
  if (hit.blast()) return hit.byPlayer ? "你被自己的爆炸击倒" : "你被爆炸击倒";
  return "你被机器人击倒";
}

void DeathCause::Show() {
  if (message) {
    message->SetText(Describe());
    message->gameObject().SetActive(true);
  }
  if (!player || !look || !look->motionEffects) return;
  // The cause as it stands now: the robot where it has walked to, or the blast's centre.
  const kit::DamageInfo& hit = player->lastDamage();
  const engine::GameObject* robot = player->lastAttacker();
  const glm::vec3 eyes = player->transform().position();
  const glm::vec3 cause = robot ? robot->transform().position() : hit.SourceSeenFrom(eyes);
  const glm::vec3 to = cause - eyes;
  // A cause straight above or below gives no usable heading, so the view stays as it is.
  if (std::abs(to.x) + std::abs(to.z) < 1e-3f) return;
  fromYaw_ = look->horizontalAngle();
  toYaw_ = glm::degrees(std::atan2(to.x, to.z));
  turned_ = 0.0f;
  turning_ = true;
}

void DeathCause::LateUpdate() {
  if (!turning_ || !look) return;
  turned_ += engine::Time::deltaTime();
  const float k = std::clamp(turned_ / std::max(turnSeconds, 0.01f), 0.0f, 1.0f);
  const float eased = k * k * (3.0f - 2.0f * k);
  // The remainder picks the shorter way round: from 350 to 10 degrees the difference of -340
  // becomes +20.
  look->SetHorizontalAngle(fromYaw_ + std::remainder(toYaw_ - fromYaw_, 360.0f) * eased);
  if (k >= 1.0f) turning_ = false;
}
