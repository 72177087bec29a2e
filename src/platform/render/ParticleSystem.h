#pragma once
// A particle effect: snow, smoke, sparks, a muzzle flash, an explosion. It simulates in Update
// (headless too, so tests can watch it); the renderer draws each particle as a camera-facing
// square. Particles start in a box around the object and fly along its +z within a cone.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

namespace render {

enum class ParticleBlend { Alpha, Additive };
enum class ParticlePreset { Snow, Smoke, Sparks, MuzzleFlash, Explosion };

struct Particle {
  glm::vec3 position;  // world space, or the object's space when not worldSpace
  glm::vec3 velocity;  // metres per second, same space
  float age = 0.0f;    // seconds
  float lifetime = 1.0f;
};

/// What an effect looks like and how it moves; a ParticleSystem carries one.
struct ParticleSettings {
  float emissionRate = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles emitted at once by Play
  /// Seconds a non-looping effect keeps emitting after Play; looping effects emit until Stop.
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;         // starts playing when enabled
  float lifetime = 2.0f;           // seconds, each particle varies by +-lifetimeVariation
  float lifetimeVariation = 0.2f;  // fraction
  float startSpeed = 1.0f;         // metres per second
  float spreadAngle = 25.0f;       // degrees of the emission cone around +z; 180 all around
  glm::vec3 emitBoxSize{0.0f};     // metres, centred on the object
  float startSize = 0.2f;          // metres across
  float endSize = 0.2f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f};  // metres per second squared, world space
  float drag = 0.0f;        // per second: velocity loses this fraction each second
  bool worldSpace = true;   // particles stay behind when the object moves
  /// Most particles alive at once at full particle quality; the quality level scales it.
  int maxParticles = 1000;
  ParticleBlend blend = ParticleBlend::Alpha;
  TextureRef texture;  // nullptr: a soft dot
};

class ParticleSystem : public engine::Component, public ParticleSettings {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticlePreset preset) { ApplyPreset(preset); }

  /// Sets every setting to one of the game's effects.
  void ApplyPreset(ParticlePreset preset);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 public:
  /// Starts emitting (and emits burstCount at once).
  void Play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now, up to the quality-scaled maximum.
  void Emit(int count);
  /// Moves the simulation on by `seconds` (Update does this with the frame's scaled time).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// maxParticles scaled by the quality level, at least 1.
  int capacity() const;
  const std::vector<Particle>& particles() const { return particles_; }
  /// The particle's colour and size at its age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 private:
  float NextUnit();  // 0..1
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.0f;            // seconds since Play
  float emitCarry_ = 0.0f;           // fraction of a particle owed by the emission rate
  std::uint32_t rng_ = 0x9e3779b9u;  // own generator: effects never disturb the game's random sequence
};

}  // namespace render
