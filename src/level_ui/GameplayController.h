#pragma once
// Marks the gameplay scene's controller object; it has no behaviour of its own.
#include "platform/engine/Component.h"

class GameplayController : public engine::Component {};
