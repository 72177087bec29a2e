// Keyboard and pad focus in the interface: the topmost focus scope holds it, reading order and
// directions move it, Enter presses, Escape takes the scope's way back, and the ring shows it.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputScheme.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui_fixture.h"

namespace {

using uitest::UiScene;

std::string Focused() {
  engine::GameObject* o = ui::EventSystem::current()->currentSelectedGameObject();
  return o ? o->name() : "";
}

// A screen with a 3x2 grid of buttons above a wide button, and a dialog that can open over it.
struct Screen {
  ui::FocusScope* screen = nullptr;
  ui::FocusScope* dialog = nullptr;
  std::vector<std::string> clicks;
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* panel = u.Element("Panel", {640, 360}, {1280, 720});
    screen = panel->AddComponent<ui::FocusScope>();
    auto button = [&](const std::string& name, glm::vec2 at, glm::vec2 size, engine::GameObject* parent) {
      engine::GameObject* o = u.Element(name.c_str(), at, size, parent);
      o->AddComponent<ui::Image>();
      auto* b = o->AddComponent<ui::Button>();
      b->onClick.AddListener([this, name] { clicks.push_back(name); });
      return b;
    };
    // Created out of order: reading order comes from the places, not the creation.
    for (int cell : {4, 0, 5, 2, 1, 3})
      button("Cell" + std::to_string(cell), {440.0f + 200.0f * (cell % 3), 500.0f - 120.0f * (cell / 3)},
             {160, 80}, panel);
    button("Wide", {640, 200}, {600, 80}, panel);
    ui::Button* off = button("Off", {640, 100}, {100, 40}, panel);
    off->SetInteractable(false);
    screen->PreferFocus({off, panel->transform().Find("Cell4")->gameObject().GetComponent<ui::Button>()});

    engine::GameObject* card = u.Element("Dialog", {640, 360}, {400, 300});
    dialog = card->AddComponent<ui::FocusScope>();
    ui::Button* yes = button("Yes", {540, 300}, {160, 60}, card);
    dialog->cancelButton = button("No", {740, 300}, {160, 60}, card);
    dialog->PreferFocus({yes});
    card->SetActive(false);
  }};
  void Frame() { engine::Engine::Tick(1.0f / 60.0f); }
};

TEST(Navigation, TheFocusStartsOnTheScopesChoiceAndMovesByRowAndColumn) {
  Screen s;
  s.Frame();
  EXPECT_EQ(Focused(), "Cell4") << "an uninteractable choice is passed over";
  using ui::Key;
  struct Move {
    Key key;
    const char* to;
  };
  const Move moves[] = {{Key::Left, "Cell3"},  {Key::Left, "Cell3"},  {Key::Up, "Cell0"},
                        {Key::Right, "Cell1"}, {Key::Down, "Cell4"},  {Key::Down, "Wide"},
                        {Key::Up, "Cell4"},    {Key::Right, "Cell5"}, {Key::Down, "Wide"}};
  for (const Move& m : moves) {
    EXPECT_TRUE(ui::EventSystem::KeyDown(m.key));
    EXPECT_EQ(Focused(), m.to);
  }
  // Tab walks the reading order and comes round; Shift+Tab goes back.
  std::vector<std::string> order;
  for (int i = 0; i < 8; ++i) {
    ui::EventSystem::KeyDown(Key::Tab);
    order.push_back(Focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Cell0", "Cell1", "Cell2", "Cell3", "Cell4", "Cell5", "Wide",
                                             "Cell0"}));
  ui::EventSystem::KeyDown(Key::Tab, true);
  EXPECT_EQ(Focused(), "Wide");
  EXPECT_TRUE(ui::EventSystem::KeyDown(Key::Space));
  EXPECT_TRUE(ui::EventSystem::KeyDown(Key::Enter));
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"Wide", "Wide"}));
  // No way back on this screen: Escape is left to the game.
  EXPECT_FALSE(ui::EventSystem::KeyDown(Key::Escape));
}

TEST(Navigation, ADialogTakesTheFocusEscapeIsItsWayBackAndTheFocusReturns) {
  Screen s;
  s.Frame();
  ui::EventSystem::KeyDown(ui::Key::Right);
  EXPECT_EQ(Focused(), "Cell5");
  s.dialog->gameObject().SetActive(true);
  s.Frame();
  EXPECT_EQ(Focused(), "Yes");
  ui::EventSystem::KeyDown(ui::Key::Up);  // nothing above: the focus stays in the dialog
  EXPECT_EQ(Focused(), "Yes");
  s.dialog->cancelButton->onClick.AddListener([&] { s.dialog->gameObject().SetActive(false); });
  EXPECT_TRUE(ui::EventSystem::KeyDown(ui::Key::Escape));
  EXPECT_EQ(s.clicks, std::vector<std::string>{"No"});
  s.Frame();
  EXPECT_EQ(Focused(), "Cell5");
}

TEST(Navigation, TheRingShowsOnTheDesktopOnlyAndPagesTurnByKeysAndWheel) {
  Screen s;
  int pages = 0;
  s.screen->page = [&](int step) { pages += step; };
  s.Frame();
  render::DrawList2D desktop, touch;
  ui::BuildDrawList(*s.ui.scene, desktop);
  input::InputScheme::Used(input::Device::Touch);
  ui::BuildDrawList(*s.ui.scene, touch);
  input::InputScheme::Reset();
  EXPECT_GT(desktop.indices.size(), touch.indices.size());
  EXPECT_TRUE(ui::EventSystem::KeyDown(ui::Key::PageDown));
  EXPECT_TRUE(ui::EventSystem::KeyDown(ui::Key::PageDown));
  EXPECT_TRUE(ui::EventSystem::KeyDown(ui::Key::PageUp));
  EXPECT_EQ(pages, 1);
  // A notch toward the user is the next page; a trackpad's fractions add up to a notch.
  ui::EventSystem::Scroll({50, 50}, {0.0f, -1.0f});
  EXPECT_EQ(pages, 2);
  for (int i = 0; i < 4; ++i) ui::EventSystem::Scroll({50, 50}, {0.0f, 0.25f});
  EXPECT_EQ(pages, 1);
}

TEST(Navigation, ArrowsAlongAFocusedSliderStepItsValue) {
  ui::Slider* slider = nullptr;
  UiScene u([&](UiScene& ui) {
    engine::GameObject* panel = ui.Element("Panel", {640, 360}, {1280, 720});
    panel->AddComponent<ui::FocusScope>();
    engine::GameObject* o = ui.Element("Volume", {640, 400}, {300, 20}, panel);
    o->AddComponent<ui::Image>();
    slider = o->AddComponent<ui::Slider>();
    engine::GameObject* b = ui.Element("Done", {640, 200}, {200, 60}, panel);
    b->AddComponent<ui::Image>();
    b->AddComponent<ui::Button>();
  });
  engine::Engine::Tick(1.0f / 60.0f);
  ASSERT_EQ(Focused(), "Volume");
  ui::EventSystem::KeyDown(ui::Key::Right);
  ui::EventSystem::KeyDown(ui::Key::Right);
  ui::EventSystem::KeyDown(ui::Key::Left);
  EXPECT_FLOAT_EQ(slider->value(), 0.05f);
  ui::EventSystem::KeyDown(ui::Key::Down);  // across the slider, the focus moves on
  EXPECT_EQ(Focused(), "Done");
}

}  // namespace
