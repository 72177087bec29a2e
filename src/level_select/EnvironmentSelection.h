#pragma once
// Sits with the level selection screen where a theme could be chosen; it does nothing itself.
#include "platform/engine/Component.h"

class EnvironmentSelection : public engine::Component {};
