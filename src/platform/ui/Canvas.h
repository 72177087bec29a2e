#pragma once
// The root of one screen of the interface. Its children lay out in canvas units that scale with
// the screen: the reference resolution maps to the screen by a blend of the width and height
// ratios, so a layout made at 1280x720 keeps its proportions on any phone or monitor.
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Canvas : public engine::Component {
 public:
  /// Size of the screen the layout was made for, in canvas units.
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  /// 0 scales with the width ratio, 1 with the height ratio, between blends them (geometrically).
  float matchWidthOrHeight = 0.5f;
  /// Canvases draw from the lowest order up; the highest takes the pointer first. Ties keep
  /// creation order.
  int sortOrder = 0;
  /// Drawn larger by the player's interface scale (a level's heads-up display and dialogs);
  /// screens with large fixed layouts keep the reference size.
  bool followsPlayerScale = false;

  Canvas();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  /// Screen pixels per canvas unit at the current screen size.
  float scaleFactor() const;
  /// The whole screen in canvas units.
  glm::vec2 size() const;

  /// The app sets the drawable size in pixels every frame; 1280x720 until it does (headless).
  static void SetScreenSize(int width, int height);
  static glm::vec2 screenSize();
  /// Pixel density of the screen, so touch controls keep a physical size; 96 until set.
  static void SetScreenDpi(float dotsPerInch);
  /// The player's interface scale for canvases that follow it, 1 to 1.5; 1 until set.
  static void SetPlayerScale(float scale);
  static float playerScale();
  static float pixelsPerMillimetre();

  /// Orders canvases of equal sort order.
  std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  std::uint64_t creationIndex_;
};

}  // namespace ui
