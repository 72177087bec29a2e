/*
 * Builds the draw list of a two-canvas scene twice and checks which images become quads and in
 * what order.
 */
#include <gtest/gtest.h>

#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "ui_fixture.h"

namespace {

using uitest::UiScene;

// Six indices make one quad, so quad n starts at index 6n; its first vertex speaks for the whole
// because each image here has one plain colour.
glm::vec4 ColorOfQuad(const render::DrawList2D& list, size_t quad) {
  return list.vertices[list.indices[quad * 6]].color;
}

TEST(Drawing, PaintersOrderAcrossCanvasesSkipsInactiveAndMergesCommands) {
  engine::GameObject* hidden = nullptr;
  engine::GameObject* dialog = nullptr;
  UiScene ui([&](UiScene& u) {
    dialog = u.scene->CreateObject("Dialog Canvas");
    // Made before the panel but sorted higher, so only sortOrder can put it last.
    dialog->AddComponent<ui::Canvas>()->sortOrder = 1;
    u.Element("Dialog", {640, 360}, {300, 200}, dialog)->AddComponent<ui::Image>()->color = {0, 0, 1, 1};
    engine::GameObject* panel = u.Element("Panel", {640, 360}, {600, 400});
    panel->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
    u.Element("Icon", {10, 10}, {20, 20}, panel)->AddComponent<ui::Image>()->color = {0, 1, 0, 1};
    hidden = u.Element("Hidden", {640, 360}, {50, 50});
    hidden->AddComponent<ui::Image>();
    hidden->SetActive(false);
  });
  render::DrawList2D list;
  ui::BuildDrawList(*ui.scene, list);
  ASSERT_EQ(list.indices.size(), 3u * 6u);
  EXPECT_EQ(ColorOfQuad(list, 0), glm::vec4(1, 0, 0, 1));  // the panel, then its child
  EXPECT_EQ(ColorOfQuad(list, 1), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(ColorOfQuad(list, 2), glm::vec4(0, 0, 1, 1));  // the higher canvas last
  EXPECT_EQ(list.commands.size(), 1u);                     // plain colour, no clip: one command

  hidden->SetActive(true);
  dialog->SetActive(false);
  // Reuses the list: it must be refilled, since appending would give six quads, not three.
  ui::BuildDrawList(*ui.scene, list);
  EXPECT_EQ(list.indices.size(), 3u * 6u);
  EXPECT_EQ(ColorOfQuad(list, 2), glm::vec4(1, 1, 1, 1));
}

}  // namespace
