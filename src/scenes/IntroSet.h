#pragma once
// Where the intro's set stands on the outdoor map: the landing point, and from it where the ship
// comes from, where the robots and the player's robot stand, where each camera starts and what it
// looks at. The map keeps this ground free of props; the intro builds its set on it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace scenes {

/// Where the ship lands, from the middle of the jungle area (metres).
constexpr glm::vec3 kLandingFromJungleCentre{0.0f, 0.0f, 14.0f};

// From the landing point, in metres.
constexpr glm::vec3 kShipFrom{-20.0f, 45.0f, -110.0f};
constexpr glm::vec3 kRobotMarks[] = {{-7, 0, 12}, {-2.5f, 0, 14}, {2.5f, 0, 14}, {7, 0, 12}};
constexpr glm::vec3 kHero{4.0f, 0.0f, 26.0f};
constexpr glm::vec3 kCamPointFromHero{-1.8f, 2.0f, -5.0f};
constexpr glm::vec3 kCam1From{-28.0f, 9.0f, -34.0f}, kCam1At{0.0f, 6.0f, 0.0f};
constexpr glm::vec3 kCam2From{-18.0f, 7.0f, 2.0f}, kCam2At{0.0f, 1.5f, 13.0f};

/// A strip of ground (x, z) within `radius` of the segment from `from` to `to`.
struct Clearing {
  glm::vec2 from, to;
  float radius = 0.0f;
};
/// The ground the intro's set needs free of props around `landing`: the landing site, where the
/// robots and the player's robot stand, and every camera's path and line of sight.
std::vector<Clearing> IntroSet(const glm::vec3& landing);

}  // namespace scenes
