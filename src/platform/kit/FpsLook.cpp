/*
 * Builds up a yaw and a pitch from look input and writes them out as local rotations, with recoil
 * held apart as an upward offset that fades each frame. Setters, kicks and input all change the
 * fields and then go through the same write, so fields and transforms stay in step. After the
 * updates, the eye transform's pose is copied to the audio listener.
 */
#include "platform/kit/FpsLook.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/VirtualInput.h"  // kMouseLookPerPixel
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitInput.h"

namespace kit {

float MouseDegreesPerCount(float sensitivity) {
  return sensitivity * kDegreesPerLookUnit * input::kMouseLookPerPixel;
}

void FpsLook::Awake() { yaw_ = transform().localEulerAngles().y; }

void FpsLook::SetHorizontalAngle(float degrees) {
  // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90; a non-finite angle falls back to
  // 0.
  yaw_ = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
  Apply();
}

void FpsLook::SetPitch(float degrees) {
  pitch_ = std::isfinite(degrees) ? std::clamp(degrees, minimumPitch, maximumPitch) : 0.0f;
  Apply();
}

void FpsLook::Kick(float degrees) {
  if (!motionEffects || !(degrees > 0.0f)) return;
  kick_ = std::min(kick_ + degrees, std::max(0.0f, maximumKick));
  Apply();
}

void FpsLook::Update() {
  // Fades before the returns below, so a kick still settles with no input or a dead player. The
  // exponential makes it independent of frame rate: at 14 per second, 0.2 s leaves about 6%.
  if (kick_ > 0.0f) {
    kick_ = motionEffects ? kick_ * std::exp(-kickRecovery * engine::Time::deltaTime()) : 0.0f;
    if (kick_ < 0.01f) kick_ = 0.0f;
    Apply();
  }
  const FpsPlayer* player = gameObject().GetComponentInParent<FpsPlayer>();
  if (player && !player->controllable()) return;
  const KitInput* input = gameObject().GetComponentInParent<KitInput>();
  if (!input || (input->lookX == 0.0f && input->lookY == 0.0f)) return;
  if (!std::isfinite(input->lookX) || !std::isfinite(input->lookY)) return;
  const float scale = (input->lookFromGamepad ? gamepadSensitivity : sensitivity) * degreesPerUnit;
  yaw_ = std::fmod(yaw_ + input->lookX * scale, 360.0f);
  // Pushing the stick up looks up, which is a negative tilt about X.
  const float lookUp = invertY ? -input->lookY : input->lookY;
  pitch_ = std::clamp(pitch_ - lookUp * scale, minimumPitch, maximumPitch);
  Apply();
}

void FpsLook::LateUpdate() {
  const engine::Transform& eyes = pitchTransform ? *pitchTransform : transform();
  audio::AudioListener::position = eyes.position();
  audio::AudioListener::right = eyes.right();
  audio::AudioListener::forward = eyes.forward();
  audio::AudioListener::up = eyes.up();
}

void FpsLook::Apply() {
  // The kick may pass the pitch limit by maximumKick: a pitch of -80 kicked by 6 shows -86.
  const float shown = std::max(pitch_ - kick_, minimumPitch - maximumKick);  // a kick tilts up
  if (pitchTransform && pitchTransform != &transform()) {
    transform().SetLocalEulerAngles({0.0f, yaw_, 0.0f});
    pitchTransform->SetLocalEulerAngles({shown, 0.0f, 0.0f});
  } else {
    transform().SetLocalEulerAngles({shown, yaw_, 0.0f});
  }
}

}  // namespace kit
