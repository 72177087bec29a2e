#include "scenes/IntroSet.h"

namespace scenes {

std::vector<Clearing> IntroSet(const glm::vec3& landing) {
  const glm::vec2 land{landing.x, landing.z};
  auto flat = [&](const glm::vec3& offset) { return land + glm::vec2(offset.x, offset.z); };
  const glm::vec3 camPoint = kHero + kCamPointFromHero;
  return {
      {flat({}), flat({}), 14.0f},                         // the ship on its landing site
      {flat(kShipFrom * 0.35f), flat({}), 6.0f},           // its last, low stretch in
      {flat(kRobotMarks[0]), flat(kRobotMarks[3]), 4.0f},  // the robots' line
      {flat(kHero), flat(kHero), 4.0f},                    // the player's robot
      {flat(kCam1From), flat(kCam1At), 5.0f},              // the first camera's view
      {flat(kCam2From), flat(kCam2At), 5.0f},              // the second camera's first view
      {flat(kCam2From), flat(camPoint), 5.0f},             // and its glide
      {flat(camPoint), flat(kHero), 3.0f},                 // to the player's robot
  };
}

}  // namespace scenes
