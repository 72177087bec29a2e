#include "app/AutoplayDodge.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <iterator>

#include "app/AutoplayArea.h"

namespace app {
namespace {

// Frames between two turns: each turn lets the robot's aim catch up with the bot for a moment,
// so they are few, yet the bot does not stray far from where it fights; uneven, so the turns keep
// no beat. The bot draws nothing from the game's random numbers: a demo of its play replays
// without it.
constexpr int kTurnFrames[] = {360, 480, 300, 420};
// How much of the stick goes across the line, and the most that goes along it.
constexpr float kAcross = 0.8f;
constexpr float kAlong = 0.6f;
// How much of the way must go across the line for the bot to cross it that way.
constexpr float kAcrossWanted = 0.3f;
// Metres ahead the bot looks for the area's edge before it turns back from it.
constexpr float kEdgeLookAhead = 4.0f;

}  // namespace

void Dodge::TurnBack() {
  side_ = -side_;
  turns_ = (turns_ + 1) % static_cast<int>(std::size(kTurnFrames));
  framesLeft_ = kTurnFrames[turns_];
}

glm::vec3 Dodge::Bend(const glm::vec3& move, const glm::vec3& at, const glm::vec3& shooter) {
  glm::vec3 line = at - shooter;
  line.y = 0.0f;
  if (glm::length(line) < 0.01f) return move;
  line = glm::normalize(line);
  if (--framesLeft_ <= 0) TurnBack();
  const glm::vec3 right{line.z, 0.0f, -line.x};
  // A way that itself goes across the line is kept: crossing it either way dodges as well.
  if (const float wanted = glm::dot(move, right); std::abs(wanted) > kAcrossWanted && wanted * side_ < 0.0f)
    side_ = -side_;
  glm::vec3 across = right * side_;
  const glm::vec3 ahead = at + across * kEdgeLookAhead;
  if (InsideArea(ahead, kAreaMargin) != ahead) {
    TurnBack();
    across = -across;
  }
  const float along = std::clamp(glm::dot(move, line), -kAlong, kAlong);
  return across * kAcross + line * along;
}

}  // namespace app
