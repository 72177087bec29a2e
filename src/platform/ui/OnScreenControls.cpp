/*
 * Turns touches on a stick or a round button into axis values and button states, and hands them to
 * two replaceable hooks shared by all the controls. Pointer events lead to Report, which stores
 * the new state and calls a hook just when something changed, so repeated events cost nothing
 * downstream. Drawing and hit testing share one diameter, which may exceed the layout rectangle to
 * meet a minimum physical size. The circle textures are built in code on first use.
 */
#include "platform/ui/OnScreenControls.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawBuilder.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace ui {
namespace {

// By default the controls drive the input layer's virtual axes and buttons as touches.
void TouchAxis(std::string_view axis, float value) {
  input::VirtualInput::SetAxis(axis, value, input::Source::Touch);
}
void TouchButton(std::string_view button, bool held) {
  if (held)
    input::VirtualInput::PressButton(button, input::Source::Touch);
  else
    input::VirtualInput::ReleaseButton(button, input::Source::Touch);
}

VirtualAxisHook gAxisHook = TouchAxis;
VirtualButtonHook gButtonHook = TouchButton;

// White circles with soft edges: a filled disc, and a ring around a faint disc (a stick's base).
render::TextureRef MakeCircle(bool ring) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<render::Texture>();
  texture->name = ring ? "ui stick ring" : "ui disc";
  texture->repeat = false;
  texture->Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measured from the texel's centre and scaled so that 1 is the rim.
      const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize * 0.5f)) / (kSize * 0.5f);
      const float edge = std::clamp((1.0f - r) * kSize * 0.5f, 0.0f, 1.0f);  // one-pixel fade at the rim
      float alpha = edge;
      if (ring) {
        // The ring begins about 55 texels out of 64 and rises over one texel; inside it the disc
        // keeps an alpha of 0.35.
        const float band = std::clamp((r - 0.86f) * kSize * 0.5f, 0.0f, 1.0f);
        alpha = edge * (0.35f + 0.65f * band);
      }
      std::uint8_t* p = texture->Pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  return texture;
}

// A thin bright band at the edge, with a dark line outside it.
render::TextureRef MakeRim() {
  constexpr int kSize = 128;
  auto texture = std::make_shared<render::Texture>();
  texture->name = "ui rim";
  texture->repeat = false;
  texture->Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize * 0.5f)) / (kSize * 0.5f);
      const float px = r * kSize * 0.5f;  // distance from the centre in texels
      const float edge = std::clamp(kSize * 0.5f - px, 0.0f, 1.0f);
      // Beyond 61.5 texels from the centre the rim is dark, from 57 to 61.5 it is bright, and
      // within 57 it is transparent.
      const bool dark = px > kSize * 0.5f - 2.5f;
      const bool band = px > kSize * 0.5f - 7.0f;
      std::uint8_t* p = texture->Pixel(x, y);
      p[0] = p[1] = p[2] = dark ? 20 : 255;
      p[3] = static_cast<std::uint8_t>(std::lround((band ? (dark ? 0.8f : 1.0f) : 0.0f) * edge * 255.0f));
    }
  return texture;
}

const render::TextureRef& Rim() {
  // A function-local static: the texture is made at the first call and shared by every control
  // after that. Ring and Disc work the same way.
  static const render::TextureRef rim = MakeRim();
  return rim;
}

const render::TextureRef& Disc() {
  static const render::TextureRef disc = MakeCircle(false);
  return disc;
}

const render::TextureRef& Ring() {
  static const render::TextureRef ring = MakeCircle(true);
  return ring;
}

// `millimetres` in the local units of `placement`.
float MillimetresToLocal(float millimetres, const Placement& placement) {
  // The floor avoids dividing by zero when the placement is scaled to nothing. At 6 pixels per
  // millimetre and 2 pixels per unit, 10 mm become 30 units.
  const float pixelsPerUnit = std::max(placement.PixelsPerUnit().x, 1e-6f);
  return millimetres * Canvas::pixelsPerMillimetre() / pixelsPerUnit;
}

Rect Square(glm::vec2 center, float diameter) {
  const glm::vec2 half{diameter * 0.5f};
  return {center - half, center + half};
}

// The point is brought into local coordinates first, since the diameter is in local units.
bool InCircle(glm::vec2 screen, const Placement& placement, float diameter) {
  return glm::length(placement.ToLocal(screen) - placement.rect.center()) <= diameter * 0.5f;
}

constexpr glm::vec4 kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

// An empty function puts the default touch handler back.
void SetOnScreenControlHooks(VirtualAxisHook axis, VirtualButtonHook button) {
  gAxisHook = axis ? std::move(axis) : VirtualAxisHook(TouchAxis);
  gButtonHook = button ? std::move(button) : VirtualButtonHook(TouchButton);
}

// The minimum size applies to the knob, so it is divided by the knob's share of the base: a knob
// of 0.4 that must be 40 units wide needs a base of at least 100. The clamp also keeps that
// divisor above zero.
float OnScreenJoystick::BaseDiameter(const Placement& placement) const {
  const glm::vec2 size = placement.rect.size();
  const float knob = std::clamp(knobSize, 0.05f, 1.0f);
  return std::max(std::min(size.x, size.y), MillimetresToLocal(minimumSizeMm, placement) / knob);
}

// Drawn from back to front: base shade, ring, knob shade, knob, rim. A shadeColor with zero alpha
// leaves out the rim as well as both shades.
void OnScreenJoystick::Populate(DrawBuilder& out, const Placement& placement) const {
  const float base = BaseDiameter(placement);
  const glm::vec2 center = placement.rect.center();
  const bool shaded = shadeColor.a > 0.0f;
  if (shaded) out.Rectangle(Disc(), placement, Square(center, base), kWholeTexture, shadeColor * tint);
  out.Rectangle(Ring(), placement, Square(center, base), kWholeTexture, drawColor());
  const float knob = base * std::clamp(knobSize, 0.05f, 1.0f);
  // At full deflection the knob's centre lies on the edge of the base, so half the knob reaches
  // past it.
  const Rect knobRect = Square(center + value_ * (base * 0.5f), knob);
  if (shaded) out.Rectangle(Disc(), placement, knobRect, kWholeTexture, shadeColor * tint);
  out.Rectangle(Disc(), placement, knobRect, kWholeTexture, knobColor * tint);
  if (shaded)
    out.Rectangle(Rim(), placement, knobRect, kWholeTexture, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f) * tint);
}

bool OnScreenJoystick::Raycast(glm::vec2 screen, const Placement& placement) const {
  return InCircle(screen, placement, BaseDiameter(placement));
}

void OnScreenJoystick::Follow(glm::vec2 screen) {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Placement placement = rect->placement();
  const glm::vec2 offset = placement.ToLocal(screen) - placement.rect.center();
  glm::vec2 v = offset / (BaseDiameter(placement) * 0.5f);
  // A base of zero size divides by zero; the stick then reads as centred.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = {0.0f, 0.0f};
  // Limits the length, not each axis, so the direction is kept: (3, 4) becomes (0.6, 0.8). Shorter
  // offsets pass unchanged.
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  Report(v);
}

void OnScreenJoystick::Report(glm::vec2 value) {
  if (value == value_) return;
  const glm::vec2 old = value_;
  // Stored before the hooks run, so a hook that reads the stick or causes another report meets the
  // new value.
  value_ = value;
  if (!gAxisHook) return;
  if (value.x != old.x) gAxisHook(horizontalAxisName, value.x);
  if (value.y != old.y) gAxisHook(verticalAxisName, value.y);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& data) {
  if (held_) return;  // a second finger on the same stick is ignored
  held_ = true;
  pointerId_ = data.pointerId;
  Follow(data.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& data) {
  // There is no circle test here: the finger that pressed the stick goes on steering after it
  // slides outside.
  if (held_ && data.pointerId == pointerId_) Follow(data.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& data) {
  if (!held_ || data.pointerId != pointerId_) return;
  held_ = false;
  Report({0.0f, 0.0f});
}

// A stick hidden while held (a dialog opens) lets go, so the player does not keep walking.
void OnScreenJoystick::OnDisable() {
  // Cleared so that later drags from the old finger are ignored until a new press.
  held_ = false;
  Report({0.0f, 0.0f});
}

// Here the minimum applies to the whole disc, unlike the stick, where it applies to the knob.
float OnScreenButton::Diameter(const Placement& placement) const {
  const glm::vec2 size = placement.rect.size();
  return std::max(std::min(size.x, size.y), MillimetresToLocal(minimumSizeMm, placement));
}

void OnScreenButton::Populate(DrawBuilder& out, const Placement& placement) const {
  const float diameter = Diameter(placement);
  const glm::vec2 center = placement.rect.center();
  // pressedTint may brighten: 0.8 times 1.5 would be 1.2 and is capped at 1.
  const glm::vec4 fill = held_ ? glm::min(drawColor() * pressedTint, glm::vec4(1.0f)) : drawColor();
  const Rect disc = Square(center, diameter);
  out.Rectangle(Disc(), placement, disc, kWholeTexture, shadeColor * tint);
  out.Rectangle(Disc(), placement, disc, kWholeTexture, fill);
  out.Rectangle(Rim(), placement, disc, kWholeTexture, rimColor * tint);
  // The corners of a square of 0.6 diameters lie about 0.42 diameters from the centre, within the
  // disc's 0.5, so icon and label stay on it.
  const Rect inner = Square(center, diameter * 0.6f);
  if (icon) {
    // The floor of one pixel keeps an empty region from dividing by zero.
    const glm::vec2 size = glm::max(icon.pixelSize(), glm::vec2(1.0f));
    // The smaller ratio keeps the aspect: a 64 by 32 icon in a square of 60 is drawn 60 by 30.
    const float fit = std::min(inner.size().x / size.x, inner.size().y / size.y);
    out.Rectangle(icon.texture, placement, {center - size * fit * 0.5f, center + size * fit * 0.5f}, icon.uv,
                  labelColor * tint);
  } else if (!label.empty()) {
    // Reached when there is no icon, so an icon takes precedence over the label. The text size
    // follows the disc, 28 units for a diameter of 100.
    TextStyle style{diameter * 0.28f, TextAnchor::MiddleCenter, false, false, 1.0f};
    const std::u32string text = DecodeUtf8(label);
    const TextLayout layout = LayOutText(Font::Default(), text, inner, style, placement.PixelsPerUnit().y);
    PopulateText(out, Font::Default(), placement, layout, labelColor * tint);
  }
}

bool OnScreenButton::Raycast(glm::vec2 screen, const Placement& placement) const {
  return InCircle(screen, placement, Diameter(placement));
}

// The comparison pairs presses with releases: a repeated release, or disabling a button that is
// not held, does not reach the hook.
void OnScreenButton::Report(bool held) {
  if (held == held_) return;
  held_ = held;
  if (gButtonHook) gButtonHook(buttonName, held);
}

void OnScreenButton::OnPointerDown(const PointerEventData& data) {
  // A second finger must not take over pointerId_, or lifting the first would no longer release
  // the button.
  if (held_) return;
  pointerId_ = data.pointerId;
  Report(true);
}

void OnScreenButton::OnPointerUp(const PointerEventData& data) {
  if (data.pointerId == pointerId_) Report(false);
}

// A button hidden while held is released, as its pointer-up may never arrive.
void OnScreenButton::OnDisable() { Report(false); }

}  // namespace ui
