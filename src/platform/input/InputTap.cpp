/*
 * Reports only outermost actions, using one nesting counter shared by all callers.
 */
#include "platform/input/InputTap.h"

#include <utility>

namespace input {
namespace {
InputTap::Listener& TheListener() {
  static InputTap::Listener listener;
  return listener;
}
int g_depth = 0;  // actions running, outermost first
}  // namespace

void InputTap::SetListener(Listener listener) { TheListener() = std::move(listener); }

InputTap::InputTap(const TapEvent& event) {
  // Depth rises before the listener runs, so actions the listener itself takes are not reported.
  // It rises without a listener too, matching the destructor.
  if (g_depth++ == 0 && TheListener()) TheListener()(event);
}

InputTap::InputTap() { ++g_depth; }

InputTap::~InputTap() { --g_depth; }

}  // namespace input
