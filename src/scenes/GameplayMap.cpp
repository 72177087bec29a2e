#include "scenes/GameplayMap.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "scenes/IntroSet.h"

namespace scenes {
namespace {

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A fixed generator: the map must be the same on every machine and every run.
struct Dice {
  std::mt19937 gen;
  explicit Dice(unsigned seed) : gen(seed) {}
  float Range(float a, float b) { return a + (b - a) * static_cast<float>(gen() % 100000u) / 100000.0f; }
};

}  // namespace

const GameplayMap& GameplayMap::Get() {
  static const GameplayMap map;
  return map;
}

GameplayMap::GameplayMap() {
  areas_[0] = {"Jungle", {-70.0f, 0.0f, 0.0f}, {45.0f, 45.0f}, {}, {}, {}};
  areas_[1] = {"Sand", {70.0f, 0.0f, 0.0f}, {45.0f, 45.0f}, {}, {}, {}};
  LayOutArea(areas_[0], true, 11u);
  LayOutArea(areas_[1], false, 23u);
  KeepClear(IntroSet(areas_[0].center + kLandingFromJungleCentre));
}

void GameplayMap::KeepClear(const std::vector<Clearing>& clearings) {
  auto blocks = [&](const Prop& prop) {
    const glm::vec2 at{prop.position.x, prop.position.z};
    // The prop's footprint as a circle round its box, scaled.
    const float reach = 0.5f * glm::length(glm::vec2(prop.size.x, prop.size.z)) * prop.scale;
    for (const Clearing& c : clearings) {
      const glm::vec2 along = c.to - c.from;
      const float span = glm::dot(along, along);
      const float t = span > 0.0f ? std::clamp(glm::dot(at - c.from, along) / span, 0.0f, 1.0f) : 0.0f;
      if (glm::length(at - (c.from + along * t)) < c.radius + reach) return true;
    }
    return false;
  };
  props_.erase(std::remove_if(props_.begin(), props_.end(), blocks), props_.end());
}

float GameplayMap::HeightAt(float x, float z) const {
  // Rolling hills everywhere, pressed flat over the two play areas and rising into a ring of
  // mountains at the edge so nobody walks off the world.
  const float hills = 2.2f * std::sin(x * 0.045f) * std::cos(z * 0.05f) + 1.3f * std::sin((x + z) * 0.11f) +
                      0.6f * std::cos(x * 0.23f - z * 0.17f);
  float flat = 1.0f;
  for (const PlayArea& a : areas_) {
    const float dx = std::max(0.0f, std::abs(x - a.center.x) - a.halfSize.x);
    const float dz = std::max(0.0f, std::abs(z - a.center.z) - a.halfSize.y);
    flat = std::min(flat, Smooth(0.0f, 14.0f, std::sqrt(dx * dx + dz * dz)));
  }
  const float edge = std::max(std::abs(x), std::abs(z));
  const float mountains = 28.0f * Smooth(kHalfExtent - 40.0f, kHalfExtent - 5.0f, edge);
  // Inside an area a gentle ripple keeps the ground from looking like a table.
  const float ripple = 0.25f * std::sin(x * 0.3f) * std::sin(z * 0.27f);
  return hills * flat + ripple * (1.0f - flat) + mountains;
}

void GameplayMap::LayOutArea(PlayArea& area, bool jungle, unsigned seed) {
  Dice dice(seed);
  const glm::vec3 c = area.center;
  const float hx = area.halfSize.x, hz = area.halfSize.y;
  auto ground = [&](float x, float z) { return OnGround(c.x + x, c.z + z); };

  // Player spawns on a ring around the middle, facing inward by construction of the level.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    area.playerSpawns.push_back(ground(std::cos(a) * hx * 0.35f, std::sin(a) * hz * 0.35f));
  }
  // Robot spawns near the edges; the last three lie deliberately outside the playable rectangle.
  for (int i = 0; i < 9; ++i) {
    const float a = static_cast<float>(i) * 0.698132f + 0.2f;
    area.enemySpawns.push_back(ground(std::cos(a) * hx * 0.8f, std::sin(a) * hz * 0.8f));
  }
  area.enemySpawns.push_back(ground(hx + 12.0f, 0.0f));
  area.enemySpawns.push_back(ground(-hx - 15.0f, hz * 0.3f));
  area.enemySpawns.push_back(ground(0.0f, hz + 20.0f));

  for (int i = 0; i < 10; ++i)
    area.medikits.push_back(ground(dice.Range(-hx * 0.7f, hx * 0.7f), dice.Range(-hz * 0.7f, hz * 0.7f)));

  // Cover: crates and walls in clusters, rocks scattered; trees (palms in the sand) thicker
  // toward the edges so the middle stays open for fighting.
  for (int cluster = 0; cluster < 6; ++cluster) {
    const float cx = dice.Range(-hx * 0.6f, hx * 0.6f), cz = dice.Range(-hz * 0.6f, hz * 0.6f);
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 p = ground(cx + dice.Range(-4.0f, 4.0f), cz + dice.Range(-4.0f, 4.0f));
      props_.push_back({PropKind::Crate, p, dice.Range(0.0f, 90.0f), 1.0f, {1.4f, 1.4f, 1.4f}});
    }
    props_.push_back(
        {PropKind::Wall, ground(cx + 6.0f, cz), dice.Range(0.0f, 180.0f), 1.0f, {6.0f, 2.2f, 0.6f}});
  }
  for (int i = 0; i < 14; ++i) {
    const glm::vec3 p = ground(dice.Range(-hx, hx), dice.Range(-hz, hz));
    props_.push_back(
        {PropKind::Rock, p, dice.Range(0.0f, 360.0f), dice.Range(0.8f, 2.2f), {1.8f, 1.2f, 1.6f}});
  }
  for (int i = 0; i < 40; ++i) {
    const float x = dice.Range(-hx - 10.0f, hx + 10.0f), z = dice.Range(-hz - 10.0f, hz + 10.0f);
    if (std::abs(x) < hx * 0.45f && std::abs(z) < hz * 0.45f) continue;
    props_.push_back({jungle ? PropKind::Tree : PropKind::PalmTree,
                      ground(x, z),
                      dice.Range(0.0f, 360.0f),
                      dice.Range(0.8f, 1.4f),
                      {0.8f, 7.0f, 0.8f}});
  }
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 p = ground(dice.Range(-hx * 0.7f, hx * 0.7f), dice.Range(-hz * 0.7f, hz * 0.7f));
    props_.push_back({PropKind::Barrel, p, 0.0f, 1.0f, {0.9f, 1.3f, 0.9f}});
  }
  props_.push_back({jungle ? PropKind::GreenTruck : PropKind::Truck,
                    ground(hx * 0.3f, -hz * 0.5f),
                    30.0f,
                    1.0f,
                    {2.6f, 2.8f, 6.5f}});
  props_.push_back({PropKind::Tent, ground(-hx * 0.5f, hz * 0.55f), 15.0f, 1.0f, {4.0f, 2.5f, 4.0f}});
  props_.push_back({PropKind::Tower, ground(hx * 0.65f, hz * 0.65f), 0.0f, 1.0f, {3.0f, 9.0f, 3.0f}});
}

}  // namespace scenes
