#pragma once
// Lines up the shown ones of a few elements in a row, centred on a point of their parent and a
// fixed gap apart, each keeping its own width: a dialog whose buttons come and go stays even.
#include <vector>

#include "platform/engine/Component.h"

namespace ui {

class RectTransform;

class RowLayout : public engine::Component {
 public:
  /// Left to right; each is centred on its anchor, which the row shares.
  std::vector<RectTransform*> items;
  /// Canvas units between neighbours.
  float spacing = 30.0f;
  /// Where the row's middle sits, in canvas units right of the anchor.
  float centreX = 0.0f;

  /// Places the shown items now.
  void Arrange();

 protected:
  void OnEnable() override;
  /// Items shown or hidden during the frame are in place before the interface draws.
  void LateUpdate() override;
};

}  // namespace ui
