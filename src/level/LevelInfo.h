#pragma once
// Marks the gameplay scene's level-information object; it has no behaviour of its own.
#include "platform/engine/Component.h"

class LevelInfo : public engine::Component {};
