// Every front-end screen at 1280x720: each text fits its box without an unplanned line break, no
// shown text lies under the test banner, and every button a finger can reach lies on screen,
// takes the tap at its centre and overlaps no other reachable button or the banner. With a display, each
// screen is also written as a PNG (to $STEELFIELD_SCREENSHOT_DIR, else the temp directory).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "front_end/FrontEndDriver.h"
#include "front_end/MainMenuManager.h"
#include "frontend_fixture.h"
#include "offscreen_window.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

namespace drv = front_end::driver;

namespace {

// The canvas size, the on-screen bounds and the PNG size all come from these two, so they stay in
// agreement.
constexpr int kWidth = 1280, kHeight = 720;

// The name goes into the failure trace and the PNG's file name, so it must be unique and valid in
// a path.
struct Screen {
  const char* name;
  std::function<void()> reach;  // from a fresh data directory
};

// A rectangle of `element` as far as it shows: cut by the masks of the scroll views above it.
ui::Rect Shown(const engine::Component& element, ui::Rect rect) {
  // The walk starts at the parent, so a mask on the element itself doesn't cut it, and nested
  // masks cut one after another. An element scrolled fully out ends with min beyond max: x from
  // 100 to 200 under a mask from 300 to 500 gives min 300 and max 200.
  for (const engine::Transform* t = element.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<ui::RectMask2D>()) {
      const ui::Rect mask = t->gameObject().GetComponent<ui::RectTransform>()->screenRect();
      rect.min = glm::max(rect.min, mask.min);
      rect.max = glm::min(rect.max, mask.max);
    }
  return rect;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  // Both axes must share more than half a pixel, so neighbours that touch or are rounded into each
  // other don't count. An inverted rectangle gives a negative width or height and therefore no
  // overlap.
  return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

class Layout : public FrontEndTest {
 protected:
  // One window serves the whole suite; without it renderer_ stays null and only the pictures are
  // left out.
  static void SetUpTestSuite() { testwindow::Open(window_, renderer_); }
  static void TearDownTestSuite() { testwindow::Close(window_, renderer_); }

  static void CheckTexts(engine::Scene& scene) {
    for (ui::Text* text : scene.FindObjectsOfType<ui::Text>()) {
      if (text->text().empty()) continue;
      const ui::Placement placement = text->GetComponent<ui::RectTransform>()->placement();
      const ui::TextLayout layout = text->Layout(placement);
      // A text with one newline in it is planned for two lines.
      const int plannedLines =
          1 + static_cast<int>(std::count(text->text().begin(), text->text().end(), '\n'));
      const std::string where = text->gameObject().name() + " \"" + text->text() + "\"";
      EXPECT_TRUE(layout.fits) << where;
      // Labels of buttons and captions stay on their planned lines; paragraphs may wrap.
      if (plannedLines == 1 && text->fontSize >= 20 && text->text().size() < 40) {
        // The length limit counts bytes, not characters: 14 Chinese characters take 42 bytes in
        // UTF-8, so such a text is treated as a paragraph and may wrap.
        EXPECT_EQ(layout.lineCount, 1) << where;
      }
    }
  }

  // The screen rectangle of the glyphs `text` draws (empty when it draws none).
  static ui::Rect Inked(const ui::Text& text) {
    const ui::Placement placement = text.GetComponent<ui::RectTransform>()->placement();
    const ui::TextLayout layout = text.Layout(placement);
    // Starts inside out, so the first corner sets both min and max. With no glyphs it stays that
    // way, and Overlap then returns false.
    ui::Rect inked{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const ui::LaidOutGlyph& g : layout.glyphs)
      for (const glm::vec2 corner :
           {g.pen + glm::vec2(0.0f, layout.descender), g.pen + glm::vec2(g.advance, layout.ascender)}) {
        // Two opposite corners of the glyph's cell are enough, because min and max sort them
        // whichever way ToScreen points the y axis.
        const glm::vec2 at = placement.ToScreen(corner);
        inked.min = glm::min(inked.min, at);
        inked.max = glm::max(inked.max, at);
      }
    return inked;
  }

  // The banner sits above every canvas, so a text under it cannot be read.
  static void CheckTextsClearOfBanner(engine::Scene& scene) {
    engine::GameObject* banner = drv::Find("AdOverlay/TestBanner");
    if (!banner) return;
    const ui::Rect covered = banner->GetComponent<ui::RectTransform>()->screenRect();
    for (ui::Text* text : scene.FindObjectsOfType<ui::Text>()) {
      // Texts that draw nothing can't be hidden by the banner, so they are passed over.
      if (!text->isActiveAndEnabled() || text->text().empty() || text->color.a <= 0.0f) continue;
      // The banner's own label lies inside it by design.
      if (text->transform().IsChildOf(banner->transform())) continue;
      // The inked area is used instead of the text's box, which may reach under the banner with no
      // letters there, and it is cut to what the scroll views let through.
      EXPECT_FALSE(Overlap(Shown(*text, Inked(*text)), covered))
          << text->gameObject().name() << " \"" << text->text() << "\" lies under the banner";
    }
  }

  static void CheckButtons(engine::Scene& scene) {
    const ui::EventSystem* events = ui::EventSystem::current();
    if (!events) return;  // a screen without taps (splash, loading)
    struct Reachable {
      std::string name;
      ui::Rect rect;
      // Kept so that a button and its own parent or child aren't reported as overlapping.
      const engine::Transform* at;
    };
    std::vector<Reachable> reachable;
    // The banner goes in first, so every reachable button is compared with it as well as with the
    // buttons found before it.
    if (engine::GameObject* banner = drv::Find("AdOverlay/TestBanner"))
      reachable.push_back(
          {"TestBanner", banner->GetComponent<ui::RectTransform>()->screenRect(), &banner->transform()});
    for (ui::Button* button : scene.FindObjectsOfType<ui::Button>()) {
      if (!button->IsInteractable()) continue;
      const ui::Rect rect = Shown(*button, button->GetComponent<ui::RectTransform>()->screenRect());
      // The ray goes to the centre of the visible part, so a button half cut by a scroll view is
      // tested where a finger can still touch it.
      const ui::Graphic* hit = events->Raycast(rect.center());
      // The hit may be a graphic below the button, such as its label, and that still counts as the
      // button. When a dialog or an ad takes the hit, the button is skipped instead of failing.
      if (!hit || !hit->transform().IsChildOf(button->transform())) continue;  // covered: not reachable
      const std::string name = button->gameObject().name();
      EXPECT_GE(rect.min.x, 0.0f) << name;
      EXPECT_GE(rect.min.y, 0.0f) << name;
      EXPECT_LE(rect.max.x, kWidth) << name;
      EXPECT_LE(rect.max.y, kHeight) << name;
      // Only buttons already collected are compared, so each pair is tested once.
      for (const Reachable& other : reachable)
        if (!button->transform().IsChildOf(*other.at) && !other.at->IsChildOf(button->transform())) {
          EXPECT_FALSE(Overlap(rect, other.rect)) << name << " / " << other.name;
        }
      reachable.push_back({name, rect, &button->transform()});
    }
    EXPECT_FALSE(reachable.empty());
  }

  static void Shoot(engine::Scene& scene, const std::string& name) {
    if (!renderer_) return;
    const std::string path = testwindow::ScreenshotPath("frontend_" + name + ".png");
    EXPECT_TRUE(
        render::WritePng(path, kWidth, kHeight, testwindow::DrawFrame(*renderer_, scene, kWidth, kHeight)));
  }

  static window::Window* window_;
  static render::Renderer* renderer_;
};

window::Window* Layout::window_ = nullptr;
render::Renderer* Layout::renderer_ = nullptr;

}  // namespace

TEST_F(Layout, EveryScreenFitsAt1280x720) {
  // Set before any scene is loaded, so that every rectangle measured later refers to this size.
  ui::Canvas::SetScreenSize(kWidth, kHeight);
  auto menu = [this] {
    Load("MainMenu");
    Frames(2);
  };
  // The entries that capture by reference use the local menu, so they may only run while this
  // function does.
  const Screen screens[] = {
      {"consent", [this] { Load("Consent"); }},
      {"splash", [this] { Load("Splash"); }},
      {"loading", [this] { Load("Loading"); }},
      {"main_menu", menu},
      {"main_menu_last_slide", [&] { menu(), Frames(60 * 7); }},
      {"level_grid_page1", [&] { menu(), drv::OpenLevelGrid(), Frames(1); }},
      {"level_grid_page2",
       [&] { menu(), drv::OpenLevelGrid(), Frames(1), drv::Tap("LevelSelection/NextButton"); }},
      {"level_loading", [&] { menu(), drv::OpenLevelGrid(), Frames(1), drv::PlayLatestLevel(), Frames(1); }},
      {"store",
       [&] {
         menu(), drv::Tap("MainMenu/StoreButton"), Frames(2), drv::Tap("Store/WeaponList/Content/Weapon4"),
             Frames(70);
       }},
      {"no_coins",
       [&] {
         menu(), drv::Tap("MainMenu/StoreButton"), Frames(70);
         drv::Tap("Store/WeaponList/Content/Weapon2/LockObj/PriceColumn/BuyButton");
       }},
      {"forced_offer",
       [this] {
         // Has to be set here, after the loop has wiped the preferences and before the menu loads.
         storage::PlayerPrefs::SetInt("UnlockGun", 3);
         Load("MainMenu");
         Frames(70);
       }},
      {"profile", [&] { menu(), drv::Tap("MainMenu/ProfileButton"); }},
      {"settings", [&] { menu(), drv::Tap("MainMenu/SettingsButton"), Frames(1); }},
      {"exit",
       [&] {
         menu(), drv::Tap("MainMenu/ExitButton");
         // The exit button also raises a full-screen ad. It is closed, and the overlay given a
         // frame to drop it, so that the exit dialog itself is checked.
         CloseAds();
         Frames(1);
       }},
      {"rewarded_video", [&] { menu(), drv::Tap("MainMenu/FreeCoinsButton"), Frames(60); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    // Keeps one screen's preferences out of the next: UnlockGun from the forced offer would
    // otherwise still be set for the profile screen.
    storage::PlayerPrefs::DeleteAll();
    screen.reach();
    engine::Scene& scene = Active();
    CheckTexts(scene);
    CheckTextsClearOfBanner(scene);
    CheckButtons(scene);
    Shoot(scene, screen.name);
    // The ad service outlives the scene, so an ad still up would be carried into the next screen.
    CloseAds();
  }
}
