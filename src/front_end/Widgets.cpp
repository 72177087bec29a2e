/*
 * Builds interface objects in layers. At, Fill and Span compute a Frame, Element turns it into a
 * scene object with a RectTransform, and Panel and Label put an image or a text on that object.
 * Cards, dialogs, buttons, sliders and scroll bars are then assembled from these pieces, parent
 * before child. The functions keep no state between calls; the raw pointers they return refer to
 * objects created through the scene.
 */
#include "front_end/Widgets.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace front_end::widgets {

// Both anchors are the same point, so `size` is the element's full size and does not stretch with
// the parent.
Frame At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size}; }

Frame Fill(float inset) { return Span({0.0f, 0.0f}, {1.0f, 1.0f}, inset); }

// With separate anchors the size is a difference from the anchored band, not an absolute size. An
// inset of 6 gives -12 on each axis, which the centred default pivot splits into 6 units off every
// edge.
Frame Span(glm::vec2 anchorMin, glm::vec2 anchorMax, float inset) {
  return {anchorMin, anchorMax, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

engine::GameObject* Element(engine::Scene& scene, engine::Transform* parent, std::string name,
                            const Frame& frame) {
  engine::GameObject* object = scene.CreateObject(std::move(name), parent);
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->anchorMin = frame.anchorMin;
  rect->anchorMax = frame.anchorMax;
  rect->anchoredPosition = frame.position;
  rect->sizeDelta = frame.size;
  rect->pivot = frame.pivot;
  return object;
}

engine::GameObject* CanvasRoot(engine::Scene& scene, std::string name, int sortOrder) {
  engine::GameObject* object = scene.CreateObject(std::move(name));
  auto* canvas = object->AddComponent<ui::Canvas>();
  canvas->sortOrder = sortOrder;
  return object;
}

ui::Image* Panel(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                 glm::vec4 color, ui::Sprite sprite) {
  auto* image = Element(scene, parent, std::move(name), frame)->AddComponent<ui::Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

engine::Transform* Card(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                        const std::string& title) {
  // An accent edge two units wide around the card, then the card, then its title strip.
  ui::Image* edge = Panel(scene, parent, std::move(name), frame, palette::kPanelEdge);
  // The body is a child of the edge image, so the edge stays visible as a border. Callers get the
  // body's transform, and their content lies inside that border.
  engine::Transform* card =
      &Panel(scene, &edge->transform(), "Body", Fill(2.0f), palette::kPanel)->transform();
  if (!title.empty()) {
    // Both anchors sit on the card's top edge, so the height of 64 is absolute while the width of
    // 0 means the full width of the card. The pivot at the top makes the strip hang down into the
    // card instead of straddling its edge.
    Frame strip = Span({0.0f, 1.0f}, {1.0f, 1.0f});
    strip.pivot = {0.5f, 1.0f};
    strip.size = {0.0f, 64.0f};
    ui::Image* band = Panel(scene, card, "TitleStrip", strip, {0.13f, 0.18f, 0.26f, 1.0f});
    Label(scene, &band->transform(), "Title", Fill(), title, 32, palette::kGold);
  }
  return card;
}

engine::Transform* DialogCard(engine::Scene& scene, engine::Transform* canvas, const char* name,
                              glm::vec2 size, const char* title, engine::GameObject*& dialog) {
  ui::Image* dim = Panel(scene, canvas, name, Fill(), palette::kDim);
  // The out parameter gets the dim layer, not the card. The card is its child, so deactivating the
  // layer hides both.
  dialog = &dim->gameObject();
  dialog->AddComponent<ui::FocusScope>();
  return Card(scene, &dim->transform(), "Card", At({0.5f, 0.5f}, {0.0f, 0.0f}, size), title);
}

ui::Text* Label(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                std::string text, int fontSize, glm::vec4 color, ui::TextAnchor alignment) {
  auto* label = Element(scene, parent, std::move(name), frame)->AddComponent<ui::Text>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // Text takes no raycasts, so a tap on a button's label reaches the button's own image behind it.
  label->raycastTarget = false;
  return label;
}

ui::Button* TextButton(engine::Scene& scene, engine::Transform* parent, std::string name, const Frame& frame,
                       std::string label, int fontSize, glm::vec4 face, std::function<void()> onClick) {
  ui::Image* image = Panel(scene, parent, std::move(name), frame, face);
  auto* button = image->gameObject().AddComponent<ui::Button>();
  if (!label.empty()) Label(scene, &image->transform(), "Label", Fill(6.0f), std::move(label), fontSize);
  // Calling an empty std::function throws, so a button built without an action gets no listener.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

ui::Slider* HorizontalSlider(engine::Scene& scene, engine::Transform* parent, std::string name,
                             const Frame& frame, float minValue, float maxValue, bool withHandle) {
  ui::Image* track = Panel(scene, parent, std::move(name), frame, {0.20f, 0.24f, 0.30f, 1.0f});
  auto* slider = track->gameObject().AddComponent<ui::Slider>();
  slider->targetGraphic = track;
  ui::Image* fill = Panel(scene, &track->transform(), "Fill", Fill(), palette::kAccent);
  // The fill covers part of the track and must not catch the taps meant for the slider on it.
  fill->raycastTarget = false;
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  if (withHandle) {
    engine::GameObject* area = Element(scene, &track->transform(), "HandleArea", Fill());
    // The knob is pinned to the left edge over the track's full height: 28 units wide and 16
    // taller than the track, so 8 stick out above and below. Without a handle, handleRect is left
    // unset and only the fill shows the value.
    Frame knob = Span({0.0f, 0.0f}, {0.0f, 1.0f});
    knob.size = {28.0f, 16.0f};
    ui::Image* handle = Panel(scene, &area->transform(), "Handle", knob, palette::kText);
    slider->handleRect = handle->GetComponent<ui::RectTransform>();
  }
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  return slider;
}

ui::Scrollbar* VerticalScrollbar(engine::Scene& scene, engine::Transform* parent, std::string name,
                                 const Frame& frame) {
  ui::Image* track = Panel(scene, parent, std::move(name), frame, {0.14f, 0.18f, 0.24f, 1.0f});
  auto* bar = track->gameObject().AddComponent<ui::Scrollbar>();
  bar->direction = ui::SlideDirection::BottomToTop;
  // The inset keeps a rim of the track visible around the handle, which fills this area until the
  // bar sizes it.
  engine::GameObject* area = Element(scene, &track->transform(), "SlidingArea", Fill(2.0f));
  ui::Image* handle = Panel(scene, &area->transform(), "Handle", Fill(), {0.45f, 0.52f, 0.62f, 1.0f});
  bar->handleRect = handle->GetComponent<ui::RectTransform>();
  bar->targetGraphic = handle;
  return bar;
}

}  // namespace front_end::widgets
