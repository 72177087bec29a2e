/*
 * Draws one 100x100 image and measures the triangles that come out, to check filling, UV cropping
 * and aspect fitting. FilledImage builds the scene; a test then sets fields on the image, calls
 * Draw for a fresh list and reads positions, UVs, indices or commands from it. Positions are
 * screen pixels with +Y down, and the uncropped image spans x 590..690 and y 310..410.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "ui_fixture.h"

namespace {

using uitest::UiScene;

float Area(const render::DrawList2D& list) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const glm::vec2 a = list.vertices[list.indices[i]].position,
                    b = list.vertices[list.indices[i + 1]].position,
                    c = list.vertices[list.indices[i + 2]].position;
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, but
    // overlapping triangles would count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

struct FilledImage {
  // Must stay above `ui`: the builder lambda runs while `ui` is initialised and writes this
  // pointer, which a later nullptr initialiser would wipe.
  ui::Image* image = nullptr;
  UiScene ui{[this](UiScene& u) {
    image = u.Element("Bar", {640, 360}, {100, 100})->AddComponent<ui::Image>();
  }};
  render::DrawList2D Draw() {
    render::DrawList2D list;
    ui::BuildDrawList(*ui.scene, list);
    return list;
  }
};

TEST(Image, FillAmountClampsToZeroToOne) {
  const struct {
    float set, read;
  } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f},    {1.0f, 1.0f},
               {1.7f, 1.0f},  {NAN, 0.0f},  {INFINITY, 1.0f}};
  ui::Image image;
  // NAN compares false with every number, so a plain min/max clamp could let it through; it has to
  // read back as 0.
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
  }
}

TEST(Image, HorizontalFillCropsTheQuadAndItsUvs) {
  FilledImage f;
  f.image->type = ui::Image::Type::Filled;
  f.image->sprite.texture = std::make_shared<render::Texture>();
  f.image->SetFillAmount(0.25f);
  render::DrawList2D list = f.Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  float minX = 1e9f, maxX = -1e9f, maxU = 0.0f;
  for (const auto& v : list.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  // A quarter of 100 units is 25: 590..615 with u up to 0.25 from the left, and from 665 with u
  // from 0.75 once the origin is the right edge.
  EXPECT_FLOAT_EQ(minX, 590.0f);
  EXPECT_FLOAT_EQ(maxX, 615.0f);
  EXPECT_FLOAT_EQ(maxU, 0.25f);

  f.image->fillOrigin = ui::Image::FillOrigin::Right;
  list = f.Draw();
  float minU = 1.0f;
  minX = 1e9f;
  for (const auto& v : list.vertices) {
    minX = std::min(minX, v.position.x);
    minU = std::min(minU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(minX, 665.0f);
  EXPECT_FLOAT_EQ(minU, 0.75f);

  f.image->SetFillAmount(0.0f);
  EXPECT_TRUE(f.Draw().indices.empty());
}

TEST(Image, RadialFillCoversTheSweptShareOfASquare) {
  FilledImage f;
  f.image->type = ui::Image::Type::Filled;
  f.image->fillMethod = ui::Image::FillMethod::Radial360;
  f.image->fillOrigin = ui::Image::FillOrigin::Top;
  // On a square, the swept area from an edge's middle is linear in the angle at eighths.
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f, 1.0f}) {
    f.image->SetFillAmount(amount);
    // The first eighth ends at a corner, a triangle with legs of 50 and 50: area 1250, or 10000 *
    // 0.125.
    EXPECT_NEAR(Area(f.Draw()), 10000.0f * amount, 1.0f) << amount;
  }
  // A quarter from the top, clockwise, is the upper-right quarter; counter-clockwise the upper-left.
  f.image->SetFillAmount(0.25f);
  // `vertices` is a data member of the temporary list, so the loop keeps the whole list alive.
  for (const auto& v : f.Draw().vertices) {
    EXPECT_GE(v.position.x, 640.0f - 1e-3f);
    EXPECT_LE(v.position.y, 360.0f + 1e-3f);
  }
  f.image->fillClockwise = false;
  for (const auto& v : f.Draw().vertices) EXPECT_LE(v.position.x, 640.0f + 1e-3f);
}

TEST(Image, PreserveAspectFitsTheSpriteAndPlainColourHasNoTexture) {
  FilledImage f;
  render::DrawList2D list = f.Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);

  auto texture = std::make_shared<render::Texture>();
  texture->Resize(200, 100);
  f.image->sprite.texture = texture;
  f.image->preserveAspect = true;
  list = f.Draw();
  float minY = 1e9f, maxY = -1e9f;
  for (const auto& v : list.vertices) {
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // The texture is 2:1, so the full width of 100 leaves a height of 50, centred on 360.
  EXPECT_FLOAT_EQ(maxY - minY, 50.0f);
  EXPECT_FLOAT_EQ((maxY + minY) * 0.5f, 360.0f);
}

}  // namespace
