/*
 * Joins a PilotChoice into one line of text, stopping after where the bot goes when there is no
 * target.
 */
#include "app/AutoplayChoice.h"

namespace app {

std::string Describe(const PilotChoice& choice) {
  std::string text = choice.going;
  if (!choice.target) return text + ", no robot to fight";
  text += std::string(", aims at ") + (choice.hunter ? "a hunter " : "a standing robot ") +
          std::to_string(choice.metres) + " m off" + (choice.inSight ? " in sight" : " unseen");
  // An empty reason means it fired.
  text += *choice.holdsFire ? std::string(", holds fire: ") + choice.holdsFire : std::string(", fires");
  return text;
}

}  // namespace app
