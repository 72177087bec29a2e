/*
 * Runs a particle effect on the CPU: a preset fills the settings, Play fires the burst and opens
 * emission, and Simulate then ages, moves and emits on each update. Bursts and the steady rate
 * both go through Emit, which enforces the quality-scaled cap before EmitOne draws a random start.
 * Stopping ends emission but lets live particles expire by themselves, unless they are cleared or
 * the component is disabled.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Quality.h"
#include "platform/render/Textures.h"

namespace render {

void ParticleSystem::ApplyPreset(ParticlePreset preset) {
  static const TextureRef flash = textures::Flash();
  // Resets only the settings part, so values left by an earlier preset don't leak into cases that
  // set just some fields. Live particles and play state stay.
  static_cast<ParticleSettings&>(*this) = ParticleSettings{};
  switch (preset) {
    case ParticlePreset::Snow:
      // A wide slab of flakes drifting down around the object (put it above the player).
      emissionRate = 450.0f;
      lifetime = 7.0f;
      startSpeed = 0.6f;
      spreadAngle = 180.0f;
      emitBoxSize = {36.0f, 3.0f, 36.0f};
      startSize = endSize = 0.11f;
      startColor = {1, 1, 1, 0.95f};
      endColor = {1, 1, 1, 0.8f};
      // Against drag 1.6 the fall levels off near 2.4 / 1.6 = 1.5 metres per second, about 10
      // metres in a lifetime.
      gravity = {0.3f, -2.4f, 0.1f};
      drag = 1.6f;
      maxParticles = 3000;
      break;
    case ParticlePreset::Smoke:
      emissionRate = 12.0f;
      lifetime = 4.0f;
      startSpeed = 0.9f;
      spreadAngle = 20.0f;
      emitBoxSize = {0.6f, 0.2f, 0.6f};
      startSize = 0.6f;
      endSize = 2.6f;
      startColor = {0.45f, 0.45f, 0.45f, 0.55f};
      endColor = {0.6f, 0.6f, 0.6f, 0.0f};
      gravity = {0.2f, 0.35f, 0.0f};
      drag = 0.4f;
      maxParticles = 80;
      break;
    case ParticlePreset::Sparks:
      looping = false;
      // With looping off, a zero duration makes Play switch off straight after the burst.
      duration = 0.0f;
      emissionRate = 0.0f;
      burstCount = 14;
      lifetime = 0.45f;
      startSpeed = 5.0f;
      spreadAngle = 55.0f;
      startSize = 0.05f;
      endSize = 0.02f;
      startColor = {1.0f, 0.85f, 0.4f, 1.0f};
      endColor = {1.0f, 0.4f, 0.1f, 0.0f};
      gravity = {0, -9.81f, 0};
      blend = ParticleBlend::Additive;
      texture = flash;
      maxParticles = 64;
      break;
    case ParticlePreset::MuzzleFlash:
      // One short bright star at the muzzle each time Play is called; it rides with the gun.
      looping = false;
      playOnAwake = false;
      duration = 0.0f;
      emissionRate = 0.0f;
      burstCount = 2;
      lifetime = 0.06f;
      lifetimeVariation = 0.0f;
      startSpeed = 0.0f;
      startSize = 0.16f;
      endSize = 0.22f;
      startColor = {1.0f, 0.75f, 0.3f, 1.0f};
      endColor = {1.0f, 0.45f, 0.1f, 0.0f};
      worldSpace = false;
      blend = ParticleBlend::Additive;
      texture = flash;
      maxParticles = 8;
      break;
    case ParticlePreset::Explosion:
      looping = false;
      playOnAwake = false;
      duration = 0.0f;
      emissionRate = 0.0f;
      burstCount = 60;
      lifetime = 0.9f;
      startSpeed = 7.0f;
      spreadAngle = 180.0f;
      emitBoxSize = glm::vec3(0.8f);
      startSize = 1.2f;
      endSize = 2.8f;
      startColor = {1.0f, 0.7f, 0.3f, 1.0f};
      endColor = {0.4f, 0.1f, 0.0f, 0.0f};
      gravity = {0, 1.0f, 0};
      drag = 3.0f;
      blend = ParticleBlend::Additive;
      maxParticles = 120;
      break;
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine::Time::deltaTime()); }

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(burstCount);
  if (!looping && duration <= 0.0f) playing_ = false;  // a burst and nothing more
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

int ParticleSystem::capacity() const {
  const float scaled = static_cast<float>(std::max(maxParticles, 0)) * Quality::current().particleScale;
  return std::max(1, static_cast<int>(std::ceil(scaled)));
}

void ParticleSystem::Emit(int count) {
  // Negative when the quality level drops with many particles alive; the loop then does nothing.
  const int room = capacity() - particleCount();
  for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Age and move the live particles; the dead are swapped out (order does not matter).
  const glm::vec3 g = worldSpace ? gravity : transform().InverseTransformDirection(gravity);
  // Floored at 0: with drag 3 and a 0.5 second step, 1 - 1.5 would reverse the velocity.
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // i stays put, because the particle moved into this slot hasn't been aged yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + g * seconds) * keep;
    p.position += p.velocity * seconds;
    ++i;
  }
  // Tested after the movement so that particles of a stopped effect still finish.
  if (!playing_) return;
  playTime_ += seconds;
  // Keeps the fraction between frames: 12 per second at 60 frames and full quality adds 0.2 a
  // frame, so about one particle every fifth frame.
  emitCarry_ += std::max(emissionRate, 0.0f) * Quality::current().particleScale * seconds;
  const int due = static_cast<int>(emitCarry_);
  // Whole particles are taken off even when Emit has no room, so no backlog bursts out later.
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
  if (!looping && playTime_ >= duration) playing_ = false;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::NextUnit() {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The low 24 bits fit a float exactly, and dividing by 2^24 - 1 lets both 0 and 1 occur.
  return static_cast<float>(rng_ & 0xffffffu) / 16777215.0f;
}

void ParticleSystem::EmitOne() {
  // A direction within the cone around +z: uniform over the cap of the unit sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  // Uniform in the cosine, because equal cosine steps cover equal areas of a sphere; a uniform
  // angle would crowd the axis. 60 degrees gives cosines from 0.5 to 1.
  const float cosT = 1.0f - NextUnit() * (1.0f - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = NextUnit() * glm::two_pi<float>();
  const glm::vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  const glm::vec3 offset = (glm::vec3(NextUnit(), NextUnit(), NextUnit()) - 0.5f) * emitBoxSize;
  Particle p;
  // 4 seconds with variation 0.2 gives 3.2 to 4.8; the floor keeps later divisions by lifetime
  // valid.
  p.lifetime = std::max(1e-3f, lifetime * (1.0f + lifetimeVariation * (NextUnit() * 2.0f - 1.0f)));
  if (worldSpace) {
    const engine::Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(dir) * startSpeed;
  } else {
    p.position = offset;
    p.velocity = dir * startSpeed;
  }
  particles_.push_back(p);
}

}  // namespace render
