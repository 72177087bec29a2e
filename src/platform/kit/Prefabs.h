#pragma once
// Ready-made kit bodies for scenes: the player and the robot kinds. They carry no visuals; the
// scene attaches those to the named children ("MainCamera"; "Head", "Body", "Legs", "Muzzle").
#include <string>

#include "platform/engine/Scene.h"

namespace kit {

/// What sets one kind of robot apart.
struct RobotKind {
  std::string name;
  float hitPoints = 100.0f;
  /// Metres per second.
  float speed = 3.0f;
  /// The robot's gun: hit points per shot, seconds between shots, cone half-angle in degrees.
  float shotDamage = 4.0f;
  float fireInterval = 1.0f;
  float spreadDegrees = 3.0f;
  /// Metres: where it stops closing in.
  float firingDistance = 14.0f;
  /// Size of the torso box; head and legs scale with it.
  float bodyScale = 1.0f;

  /// Quick and fragile.
  static RobotKind Trooper();
  /// Slow, armoured and hard-hitting.
  static RobotKind Brute();
};

/// Fills `root` with the player: capsule, body, look, walker, weapons, pickup aim and the
/// "MainCamera" child at eye height. The game adds its input component to the same object.
void BuildPlayer(engine::GameObject& root);

/// A robot of `kind`: Enemy and RobotController on the root, body parts "Head", "Body" and
/// "Legs", a "Muzzle" where its shots start, and its voice (steps and shots, heard in space).
engine::Prefab RobotPrefab(const RobotKind& kind);

}  // namespace kit
