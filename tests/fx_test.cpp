/*
 * Checks two effects on a small hand-built scene: an exploder that replaces an object with flying
 * fragments, and a minimap that projects world positions into a screen rectangle. The fixture
 * builds a robot of two scaled parts afresh for each test; Explode hides its target and spawns
 * fragments, which move, fade and expire as Engine::RunFrames advances time. Fragments disappear
 * by age or when the cap is reached, so the tests look them up again after running frames. The
 * minimap test runs no frames, because ToMap and Markers answer from the fields as they are at the
 * call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/Fragment.h"
#include "platform/fx/MeshExploder.h"
#include "platform/fx/Minimap.h"

using engine::Engine;
using engine::GameObject;

namespace {

// At 20 frames a second, 47 frames make 2.35 s and five more 2.6 s, which puts the lifetime test
// just before and just after the 2.5 s limit.
constexpr float kFrame = 0.05f;

class FxTest : public ::testing::Test {
 protected:
  // The engine and its random numbers are shared by the whole process, so both are reset before
  // the scene is built; the fixed seed gives every test the same fragments. The pointers kept here
  // are borrowed from the scene and last until the next Reset.
  void SetUp() override {
    Engine::Reset();
    engine::Random::InitState(7);
    scene_ = &engine::SceneManager::LoadImmediately("Test", [](engine::Scene& s) {
      s.CreateObject("Effects")->AddComponent<fx::MeshExploder>();
      GameObject* robot = s.CreateObject("Robot");
      robot->transform().SetPosition({0, 1, 0});
      GameObject* body = s.CreateObject("Body", &robot->transform());
      body->transform().SetLocalScale({1, 1.5f, 0.6f});
      GameObject* head = s.CreateObject("Head", &robot->transform());
      head->transform().SetLocalPosition({0, 1.2f, 0});
      head->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    });
    exploder_ = fx::MeshExploder::Find(*scene_);
    robot_ = scene_->Find("Robot");
  }
  void TearDown() override { Engine::Reset(); }
  std::vector<fx::Fragment*> Fragments() const { return scene_->FindObjectsOfType<fx::Fragment>(); }

  engine::Scene* scene_ = nullptr;
  fx::MeshExploder* exploder_ = nullptr;
  GameObject* robot_ = nullptr;
};

TEST_F(FxTest, ExplodingHidesTheObjectAndThrowsFragmentsFromItsParts) {
  ASSERT_NE(exploder_, nullptr);
  // The count is for the whole object: the robot's two parts share 12 fragments and do not get 12
  // each.
  exploder_->fragmentsPerObject = 12;
  exploder_->Explode(robot_);
  EXPECT_FALSE(robot_->activeSelf());
  const auto fragments = Fragments();
  ASSERT_EQ(fragments.size(), 12u);
  for (const fx::Fragment* f : fragments) {
    EXPECT_EQ(f->gameObject().tag, "Fragment");
    const glm::vec3 p = f->transform().position();
    // The bounds are the parts' extents plus 0.01. The body, 1.5 high around y = 1, spans 0.25 to
    // 1.75; the head, 0.5 high around 2.2, ends at 2.45; the body's width of 1 gives 0.5 to either
    // side.
    EXPECT_LE(std::abs(p.x), 0.51f);  // inside the body or the head
    EXPECT_GE(p.y, 0.24f);
    EXPECT_LE(p.y, 2.46f);
    EXPECT_GT(f->velocity.y, 0.0f);
    EXPECT_GT(f->size.x, 0.0f);
  }

  // Nothing to break: an object already hidden, or none.
  exploder_->Explode(robot_);
  exploder_->Explode(nullptr);
  EXPECT_EQ(Fragments().size(), 12u);
}

TEST_F(FxTest, FragmentsBounceOnTheGroundFadeAndGoAfterTheirLifetime) {
  // This ground lies above the body's lower end at 0.25, so a fragment can start beneath it and
  // has to be lifted by the first frame, after which the lowest edge is first measured.
  exploder_->groundAt = [](float x, float z) { return 0.5f; };
  exploder_->Explode(robot_);
  float lowest = 100.0f;
  for (int frame = 0; frame < 47; ++frame) {  // 2.35 s
    Engine::RunFrames(1, kFrame);
    for (const fx::Fragment* f : Fragments())
      lowest = std::min(lowest, f->transform().position().y - 0.5f * f->size.y);
  }
  EXPECT_GE(lowest, 0.5f - 1e-4f);
  auto fragments = Fragments();
  // The exploder's own count applies here, and all 24 must still be alive: close to their end, but
  // not yet gone.
  ASSERT_EQ(fragments.size(), 24u);
  for (const fx::Fragment* f : fragments) {
    EXPECT_GT(f->alpha(), 0.0f);
    EXPECT_LT(f->alpha(), 0.3f);
  }
  Engine::RunFrames(5, kFrame);  // past 2.5 s
  EXPECT_TRUE(Fragments().empty());
  // The exploder's own tally has to fall along with the objects.
  EXPECT_EQ(exploder_->liveFragments(), 0);
}

TEST_F(FxTest, TheOldestFragmentsMakeWayWhenTheCapIsReached) {
  // Two explosions of 20 make 40 against a cap of 30, so the ten oldest go: 20 of the second crate
  // and 10 of the first remain.
  exploder_->fragmentsPerObject = 20;
  exploder_->maxLiveFragments = 30;
  std::vector<GameObject*> crates;
  for (int i = 0; i < 3; ++i) {
    crates.push_back(scene_->CreateObject("Crate"));
    // Crates stand 10 apart, so a fragment within 5 of a crate's x is counted for that crate
    // alone.
    crates.back()->transform().SetPosition({10.0f * i, 0.5f, 0});
  }
  exploder_->Explode(crates[0]);
  Engine::RunFrames(1, kFrame);
  exploder_->Explode(crates[1]);
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(Fragments().size(), 30u);
  EXPECT_EQ(exploder_->liveFragments(), 30);
  // The newest explosion is whole; the first lost its oldest pieces.
  const auto near = [&](float x) {
    // Kept in a local because Fragments returns a new vector each time; begin and end must come
    // from the same one.
    const auto all = Fragments();
    return std::count_if(all.begin(), all.end(), [&](const fx::Fragment* f) {
      return std::abs(f->transform().position().x - x) < 5.0f;
    });
  };
  EXPECT_EQ(near(10.0f), 20);
  EXPECT_EQ(near(0.0f), 10);

  exploder_->fragmentsPerObject = 500;  // more than the cap: the cap wins
  exploder_->Explode(crates[2]);
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(Fragments().size(), 30u);
}

TEST_F(FxTest, TheMinimapMapsTheGroundIntoItsCornerAndSkipsHiddenMarkers) {
  auto* map = scene_->CreateObject("Minimap")->AddComponent<fx::Minimap>();
  // The area is 100 by 200 and so is the map's rectangle, which makes one world unit one map unit.
  // The z axis is flipped: z = 0 falls on the lower edge, 20 + 200 = 220, and z = 200 on the
  // upper, 20. Height is ignored, and each axis is clamped by itself, so {-75, 0, 50} gives x = 10
  // but keeps y = 220 - 50 = 170.
  map->worldMin = {-50, 0};
  map->worldMax = {50, 200};
  map->mapRect = {10, 20, 100, 200};
  struct Case {
    glm::vec3 world;
    glm::vec2 expect;
  };
  for (const Case& c : std::vector<Case>{{{0, 7, 100}, {60, 120}},
                                         {{-50, 0, 0}, {10, 220}},
                                         {{50, 0, 200}, {110, 20}},
                                         {{100, 0, 300}, {110, 20}},
                                         {{-75, 0, 50}, {10, 170}}}) {
    EXPECT_EQ(map->ToMap(c.world), c.expect);
  }

  auto mark = [&](const char* name, fx::MarkerKind kind, glm::vec3 at) {
    GameObject* o = scene_->CreateObject(name);
    o->transform().SetPosition(at);
    auto* m = o->AddComponent<fx::MinimapMarker>();
    m->kind = kind;
    return m;
  };
  auto* player = mark("Player", fx::MarkerKind::Player, {0, 0, 100});
  player->transform().SetEulerAngles({0, 90, 0});
  // Far outside in x only: it is held at the right edge, 10 + 100 = 110, with y still 120, and is
  // flagged as being at the edge.
  auto* robot = mark("Robot", fx::MarkerKind::Robot, {500, 0, 100});
  auto* pickup = mark("Medikit", fx::MarkerKind::Pickup, {-50, 0, 0});
  // This marker lies within the area, so only its inactive object keeps it out of the list.
  pickup->gameObject().SetActive(false);

  auto views = map->Markers();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].kind, fx::MarkerKind::Player);
  EXPECT_NEAR(views[0].heading, 90.0f, 1e-3f);
  EXPECT_FALSE(views[0].atEdge);
  EXPECT_EQ(views[1].position, glm::vec2(110, 120));
  EXPECT_TRUE(views[1].atEdge);

  // The marker's hidden flag is separate from its object's active state, so only SetHidden(false)
  // brings it back.
  robot->SetHidden(true);
  robot->gameObject().SetActive(false);
  robot->gameObject().SetActive(true);  // showing the object again leaves the marker hidden
  views = map->Markers();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].kind, fx::MarkerKind::Player);
  robot->SetHidden(false);
  EXPECT_EQ(map->Markers().size(), 2u);

  // An empty area puts everything in the middle rather than dividing by zero.
  map->worldMax = map->worldMin;
  // The middle of the rectangle is 10 + 100 / 2 = 60 and 20 + 200 / 2 = 120.
  EXPECT_EQ(map->ToMap({3, 0, 4}), glm::vec2(60, 120));
}

}  // namespace
