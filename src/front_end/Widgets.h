#pragma once
// Small builders for the front end's interface: elements placed by anchors in canvas units at the
// 1280x720 reference, plain panels, labels, buttons, sliders and scroll bars, in one look.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace ui {
class Button;
class Scrollbar;
class Slider;
class Text;
}  // namespace ui

namespace front_end::widgets {

/// Where an element sits in its parent, in canvas units with +Y up.
struct Frame {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

/// Centred on the point `anchor` of the parent (fractions), moved by `position`.
Frame At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
/// Filling the parent less `inset` on every side.
Frame Fill(float inset = 0.0f);
/// Filling a band of the parent between two anchor corners, less `inset`.
Frame Span(glm::vec2 anchorMin, glm::vec2 anchorMax, float inset = 0.0f);

/// The front end's colours.
namespace palette {
inline constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 1.0f};
inline constexpr glm::vec4 kPanel{0.09f, 0.12f, 0.17f, 0.94f};
inline constexpr glm::vec4 kPanelEdge{0.95f, 0.62f, 0.16f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr glm::vec4 kAccent{0.93f, 0.55f, 0.12f, 1.0f};
inline constexpr glm::vec4 kButton{0.18f, 0.27f, 0.38f, 1.0f};
inline constexpr glm::vec4 kConfirm{0.16f, 0.55f, 0.30f, 1.0f};
inline constexpr glm::vec4 kDanger{0.68f, 0.18f, 0.16f, 1.0f};
inline constexpr glm::vec4 kText{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr glm::vec4 kMutedText{0.70f, 0.76f, 0.84f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.30f, 1.0f};
}  // namespace palette

/// Runs `action` each time its object is shown (a dialog refreshing a field as it opens).
class OnShow : public engine::Component {
 public:
  std::function<void()> action;

 protected:
  void OnEnable() override {
    if (action) action();
  }
};

/// A new object with a RectTransform at `frame`.
engine::GameObject* Element(engine::Scene& scene, engine::Transform* parent, std::string name,
                            const Frame& frame);
/// A root canvas at the 1280x720 reference, drawn above canvases of lower `sortOrder`.
engine::GameObject* CanvasRoot(engine::Scene& scene, std::string name, int sortOrder);
/// A coloured (or pictured) rectangle.
ui::Image* Panel(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                 glm::vec4 color, ui::Sprite sprite = {});
/// A dialog card: an edged panel with a title strip; returns the card's transform.
engine::Transform* Card(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                        const std::string& title);
/// A full-screen dim layer named `name` that keeps taps (and the keyboard's focus) from what lies
/// below, holding one card of `size` with `title`; `dialog` receives the layer, the card's
/// transform is returned.
engine::Transform* DialogCard(engine::Scene& scene, engine::Transform* canvas, const char* name,
                              glm::vec2 size, const char* title, engine::GameObject*& dialog);
ui::Text* Label(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                std::string text, int fontSize, glm::vec4 color = palette::kText,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
/// A button with a centred label that calls `onClick`.
ui::Button* TextButton(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                       std::string label, int fontSize, glm::vec4 face, std::function<void()> onClick);
/// A horizontal slider with a track, a fill and a handle.
ui::Slider* HorizontalSlider(engine::Scene& scene, engine::Transform* parent, std::string name,
                             const Frame& frame, float minValue, float maxValue, bool withHandle);
/// A vertical scroll bar whose 1 is the top.
ui::Scrollbar* VerticalScrollbar(engine::Scene& scene, engine::Transform* parent, std::string name,
                                 const Frame& frame);

}  // namespace front_end::widgets
