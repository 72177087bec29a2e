#pragma once
// One-line labels for texts the player chooses (the profile name): the whole text when it fits
// the label's rectangle on one line, otherwise the longest beginning of it that fits followed by "…".
#include <string_view>

namespace ui {
class Text;
}

namespace front_end {

/// Shows `full` in `label`, cut and ended with "…" when it does not fit on one line.
void SetTextEllipsized(ui::Text& label, std::string_view full);

}  // namespace front_end
