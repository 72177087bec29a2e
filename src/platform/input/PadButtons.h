#pragma once
// What the pad's buttons are called, for prompts (the bindings themselves live in SdlInput.cpp).
#include <string_view>

namespace input {

/// The letter of the pad's face button for `action` ('A', 'B', 'X' or 'Y'), or 0 when no face
/// button does it.
char PadButtonLetter(std::string_view action);

}  // namespace input
