/*
 * Builds the menu's slide show from a table of posters, and attaches a scaling component to a menu
 * element. Each table row becomes one inactive slide, a coloured image with a caption over it, and
 * LiveMenuHandler receives the slide together with its duration. Showing the slides is left to
 * that component.
 */
#include "scenes/PresentationMenu.h"

#include <string>

#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/LiveMenuHandler.h"
#include "presentation/UI_ScaleTo.h"

namespace scenes {
namespace {

struct Poster {
  const char* caption;
  glm::vec4 color;
  float seconds;
};
constexpr Poster kPosters[] = {
    {"丛林与沙地两片战场，绿野、雪原、荒漠三种景色", {0.16f, 0.32f, 0.18f, 1.0f}, 3.0f},
    {"五百个关卡，机器人一关比一关多", {0.35f, 0.18f, 0.14f, 1.0f}, 3.0f},
    {"赚取金币，在商店解锁七种武器", {0.18f, 0.22f, 0.38f, 1.0f}, 3.0f},
};

engine::GameObject* Filling(engine::Scene& scene, engine::GameObject& parent, std::string name) {
  engine::GameObject* o = scene.CreateObject(std::move(name), &parent.transform());
  o->AddComponent<ui::RectTransform>()->Stretch();
  return o;
}

}  // namespace

LiveMenuHandler* AddMenuSlideShow(engine::Scene& scene, engine::GameObject& panel) {
  engine::GameObject* show = Filling(scene, panel, "LevelAnims");
  auto* slides = show->AddComponent<LiveMenuHandler>();
  for (const Poster& poster : kPosters) {
    engine::GameObject* slide = Filling(scene, *show, "Slide");
    slide->AddComponent<ui::Image>()->color = poster.color;
    engine::GameObject* line = scene.CreateObject("Caption", &slide->transform());
    auto* rect = line->AddComponent<ui::RectTransform>();
    // Under the menu's title, where neither the buttons nor the banner at the bottom cover it.
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    // Measured from the panel's top centre, so a negative y goes down.
    rect->anchoredPosition = {0.0f, -222.0f};
    rect->sizeDelta = {900.0f, 48.0f};
    auto* text = line->AddComponent<ui::Text>();
    text->fontSize = 28;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->SetText(poster.caption);
    // The slides all fill the same area, so they start hidden rather than stacked on one another.
    slide->SetActive(false);
    // The two lists are filled in step: index i is a slide in one and its seconds in the other.
    slides->animScene.push_back(slide);
    slides->scenesTime.push_back(poster.seconds);
  }
  return slides;
}

void AddPulse(engine::GameObject& element, glm::vec3 scale, float secondsEachWay) {
  auto* pulse = element.AddComponent<UI_ScaleTo>();
  pulse->newScale = scale;
  pulse->time = secondsEachWay;
}

}  // namespace scenes
