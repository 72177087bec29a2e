// Small builders for the gameplay scene's interface elements.
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayParts.h"

namespace scenes::gameplay {

// Assembles interface objects in layers: Element makes a child with a placed rectangle, Picture
// and Label put an image or a text on one, and TextButton joins both with a click handler. Dialog
// stretches a dark shade over its parent, adds a centred frame and leaves the result inactive.
// Each returns the new object or component, so callers can refine it further.
engine::GameObject* Element(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            const Place& at) {
  engine::GameObject* element = scene.CreateObject(std::move(name), &parent.transform());
  auto* rect = element->AddComponent<ui::RectTransform>();
  // Equal anchors form a point, so sizeDelta is the full size. Anchor (0, 1) with position (60,
  // -45) puts the centre 60 right of and 45 below the parent's top-left corner.
  rect->anchorMin = rect->anchorMax = at.anchor;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = at.position;
  rect->sizeDelta = at.size;
  return element;
}

engine::GameObject* Dialog(engine::Scene& scene, engine::GameObject& parent, std::string name) {
  engine::GameObject* dialog = scene.CreateObject(std::move(name), &parent.transform());
  dialog->AddComponent<ui::RectTransform>()->Stretch();
  dialog->AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  dialog->AddComponent<ui::FocusScope>();
  engine::GameObject* frame =
      Element(scene, *dialog, "Frame", {{0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 460.0f}});
  frame->AddComponent<ui::Image>()->color = {0.08f, 0.12f, 0.16f, 0.95f};
  // Callers add their contents to this inactive object, as siblings of the frame.
  dialog->SetActive(false);
  return dialog;
}

ui::Text* Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                std::string text, int fontSize) {
  auto* label = Element(scene, parent, std::move(name), at)->AddComponent<ui::Text>();
  label->fontSize = fontSize;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->SetText(std::move(text));
  return label;
}

ui::Image* Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                   const glm::vec4& color) {
  auto* image = Element(scene, parent, std::move(name), at)->AddComponent<ui::Image>();
  image->color = color;
  return image;
}

ui::Button* TextButton(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                       std::string text, std::function<void()> onClick) {
  ui::Image* face = Picture(scene, parent, std::move(name), at, {0.95f, 0.62f, 0.1f, 1.0f});
  auto* button = face->gameObject().AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  ui::Text* caption =
      Label(scene, face->gameObject(), "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, at.size}, std::move(text), 26);
  // The caption is as large as the face and would otherwise catch the pointer in the button's
  // place.
  caption->raycastTarget = false;
  caption->color = {0.1f, 0.08f, 0.05f, 1.0f};
  return button;
}

}  // namespace scenes::gameplay
