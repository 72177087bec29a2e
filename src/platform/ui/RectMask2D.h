#pragma once
// Clips what its object's children draw (and where they take the pointer) to its rectangle.
// A scroll view's viewport carries one.
#include "platform/engine/Component.h"

namespace ui {

class RectMask2D : public engine::Component {};

}  // namespace ui
