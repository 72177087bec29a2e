/*
 * Turns the pixel size of the screen into a canvas scale and keeps enabled canvases registered in
 * their scene's CanvasList. Screen size and player scale are shared by all canvases, and
 * scaleFactor computes afresh from them on each call, so a new value takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/ui/CanvasWalk.h"

namespace ui {
namespace {
glm::vec2 gScreenSize{1280.0f, 720.0f};
float gDotsPerInch = 96.0f;
float gPlayerScale = 1.0f;
std::uint64_t gCanvasesMade = 0;
}  // namespace

Canvas::Canvas() : creationIndex_(gCanvasesMade++) {}

void Canvas::OnEnable() { scene().System<CanvasList>().Add(this); }

void Canvas::OnDisable() {
  // The scene may have no list by now, and then there is nothing to remove.
  if (auto* list = scene().FindSystem<CanvasList>()) list->Remove(this);
}

float Canvas::scaleFactor() const {
  // At least one unit a side, so the divisions and logarithms below stay finite.
  const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(gScreenSize.x / reference.x);
  const float logHeight = std::log2(gScreenSize.y / reference.y);
  // Blending logarithms makes opposite ratios cancel out. A 2560x720 screen with a 1280x720
  // reference gives logs 1 and 0, so a match of 0.5 scales by 2^0.5, about 1.41.
  const float fit = std::exp2(logWidth + (logHeight - logWidth) * match);
  return followsPlayerScale ? fit * gPlayerScale : fit;
}

glm::vec2 Canvas::size() const { return gScreenSize / scaleFactor(); }

void Canvas::SetScreenSize(int width, int height) {
  gScreenSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

glm::vec2 Canvas::screenSize() { return gScreenSize; }

void Canvas::SetPlayerScale(float scale) {
  gPlayerScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 1.5f) : 1.0f;
}

float Canvas::playerScale() { return gPlayerScale; }

void Canvas::SetScreenDpi(float dotsPerInch) {
  if (std::isfinite(dotsPerInch) && dotsPerInch > 0.0f) gDotsPerInch = dotsPerInch;
}

float Canvas::pixelsPerMillimetre() { return gDotsPerInch / 25.4f; }

}  // namespace ui
