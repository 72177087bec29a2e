#pragma once
// The names the enemy robots' labels are given; the spawner draws one for each robot it makes.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class RobotNamesController : public engine::Component {
 public:
  std::vector<std::string> names;
};
