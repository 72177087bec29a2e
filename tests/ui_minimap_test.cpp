/*
 * Draws a minimap view and finds its parts in the draw list by vertex colour. MapScene sets up the
 * map and the view, Mark places a coloured marker in the world, and Drawn averages the vertices of
 * one colour to give a centre and a count. Expected places are worked out in canvas units and pass
 * through Screen, since the list is in screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/fx/Minimap.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/MinimapView.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::UiScene;

// Colours serve as identifiers and are compared exactly, so whatever a test wants to tell apart
// needs a colour of its own.
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

struct MapScene {
  // Both pointers stand before `ui` because its builder assigns them during construction.
  fx::Minimap* map = nullptr;
  ui::MinimapView* view = nullptr;
  // A 200 x 200 view centred at (200, 500) in canvas units, framing the ground -100..100.
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* corner = u.Element("Minimap", {200, 500}, {200, 200});
    map = corner->AddComponent<fx::Minimap>();
    // The minimap's own screen rectangle is elsewhere and smaller: the view rescales from it.
    map->mapRect = {0, 0, 50, 50};
    view = corner->AddComponent<ui::MinimapView>();
    view->color = kBackdrop;
    view->minimap = map;
  }};

  fx::MinimapMarker* Mark(fx::MarkerKind kind, glm::vec3 at, glm::vec4 color) {
    engine::GameObject* o = ui.scene->CreateObject("Marked");
    o->transform().SetPosition(at);
    auto* m = o->AddComponent<fx::MinimapMarker>();
    m->kind = kind;
    m->color = color;
    return m;
  }

  // The centre of the vertices drawn in `color`, and how many there were.
  std::pair<glm::vec2, int> Drawn(const glm::vec4& color) {
    render::DrawList2D list;
    ui::BuildDrawList(*ui.scene, list);
    glm::vec2 sum{0.0f};
    int n = 0;
    for (const render::Vertex2D& v : list.vertices)
      if (v.color == color) sum += v.position, ++n;
    // With no match the sum is returned as it is, zero, which avoids dividing by zero; check the
    // count before trusting the centre.
    return {n ? sum / static_cast<float>(n) : sum, n};
  }
};

TEST(MinimapView, DrawsTheBackdropAndADotWhereEachMarkedObjectIs) {
  MapScene m;
  m.Mark(fx::MarkerKind::Robot, {50, 0, 50}, kRed);  // three quarters across and up
  auto [backdrop, corners] = m.Drawn(kBackdrop);
  EXPECT_EQ(corners, 4);
  EXPECT_EQ(backdrop, Screen({200, 500}));
  auto [dot, dotCorners] = m.Drawn(kRed);
  EXPECT_EQ(dotCorners, 4);
  // World 50 on -100..100 is 0.75 of the way. The view spans x 100..300 and y 400..600, so the dot
  // sits at 250, 550; world +Z is up on the map.
  EXPECT_EQ(dot, Screen({250, 550}));
}

TEST(MinimapView, KeepsAFarDotInsideAndSkipsHiddenAndSwitchedOffMarkers) {
  MapScene m;
  m.Mark(fx::MarkerKind::Robot, {500, 0, -500}, kRed);  // far off to the lower right
  auto [dot, n] = m.Drawn(kRed);
  ASSERT_EQ(n, 4);
  // The view's lower-right corner is (300, 400). The dot's centre stops half a dot short of both
  // edges, so the whole dot stays inside.
  EXPECT_EQ(dot, Screen({300 - m.view->dotSize / 2, 400 + m.view->dotSize / 2}));

  fx::MinimapMarker* hidden = m.Mark(fx::MarkerKind::Robot, {0, 0, 0}, kBlue);
  hidden->SetHidden(true);
  EXPECT_EQ(m.Drawn(kBlue).second, 0);
  // Shown again first, so that the next zero can come only from the inactive object.
  hidden->SetHidden(false);
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(m.Drawn(kBlue).second, 0);
}

TEST(MinimapView, ThePlayerIsAnArrowPointingWhereItFaces) {
  MapScene m;
  fx::MinimapMarker* player = m.Mark(fx::MarkerKind::Player, {0, 0, 0}, kBlue);
  player->transform().SetEulerAngles({0, 90, 0});  // facing world +X: right on the map
  render::DrawList2D list;
  ui::BuildDrawList(*m.ui.scene, list);
  std::vector<glm::vec2> arrow;
  for (const render::Vertex2D& v : list.vertices)
    if (v.color == kBlue) arrow.push_back(v.position);
  ASSERT_EQ(arrow.size(), 3u);
  const glm::vec2 centre = Screen({200, 500});
  // The first vertex is the tip, one full dotSize from the centre; the other two must lie behind
  // it.
  EXPECT_NEAR(arrow[0].x - centre.x, m.view->dotSize, 1e-3f) << "the tip points right";
  EXPECT_NEAR(arrow[0].y, centre.y, 1e-3f);
  EXPECT_LT(arrow[1].x, centre.x);
  EXPECT_LT(arrow[2].x, centre.x);
}

TEST(MinimapView, WithoutAMinimapOnlyTheBackdropIsDrawnAndItTakesNoTouch) {
  MapScene m;
  m.view->minimap = nullptr;
  // A marker exists, so the missing red vertices come from the missing map and not from an empty
  // scene.
  m.Mark(fx::MarkerKind::Robot, {0, 0, 0}, kRed);
  EXPECT_EQ(m.Drawn(kBackdrop).second, 4);
  EXPECT_EQ(m.Drawn(kRed).second, 0);
  EXPECT_FALSE(m.view->raycastTarget);
}

}  // namespace
