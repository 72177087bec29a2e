#include "front_end/EllipsizedText.h"

#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace front_end {

namespace {
constexpr std::string_view kEllipsis = "…";
}

void SetTextEllipsized(ui::Text& label, std::string_view full) {
  label.SetText(std::string(full));
  const auto* rect = label.GetComponent<ui::RectTransform>();
  if (!rect) return;
  const ui::Placement placement = rect->placement();
  auto fitsOneLine = [&] {
    const ui::TextLayout layout = label.Layout(placement);
    return layout.fits && layout.lineCount <= 1;
  };
  if (fitsOneLine()) return;

  // The longest beginning that fits with the ellipsis after it; fitting only gets harder as the
  // beginning grows, so a binary search finds it in a few layouts even for a huge stored name.
  const std::u32string points = label.codePoints();
  auto cut = [&](size_t length) {
    std::string shown = ui::EncodeUtf8(std::u32string_view(points).substr(0, length));
    shown.append(kEllipsis);
    return shown;
  };
  size_t lo = 0, hi = points.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    label.SetText(cut(mid));
    if (fitsOneLine())
      lo = mid;
    else
      hi = mid - 1;
  }
  label.SetText(cut(lo));
}

}  // namespace front_end
