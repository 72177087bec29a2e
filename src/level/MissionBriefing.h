#pragma once
// On the mission dialog: types the level's mission when the level starts, after the intro if one
// plays.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GameManager;

class MissionBriefing : public engine::Component {
 public:
  /// Types the text, on its own object.
  GameManager* gm = nullptr;
  std::string instruction;

 protected:
  void Start() override;

 private:
  engine::Routine BriefAfterIntro();
};
