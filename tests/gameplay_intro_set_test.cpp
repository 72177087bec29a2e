// The intro's set in the real level: the ship lands on open ground and every camera sees what
// it is pointed at, with no crate, rock or tree in the way.
#include "gameplay_fixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

std::string Blocking(engine::Scene& scene, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 path = to - from;
  auto hit = physics::Physics::Raycast(scene, from, path, glm::length(path));
  return hit ? hit->collider->gameObject().name() : std::string();
}

TEST_F(GamePlayTest, TheIntroShipLandsOnOpenGroundAndEveryCameraSeesItsSubject) {
  engine::Scene& scene = LoadLevel(1, 4, 1);
  ASSERT_TRUE(gm().StartingAnimation->activeSelf());
  engine::Transform& intro = gm().StartingAnimation->transform();
  const glm::vec3 land = intro.Find("Decals")->position();

  for (engine::Collider* c : physics::Physics::OverlapSphere(scene, land + glm::vec3(0, 2.0f, 0), 10.0f))
    if (c->gameObject().name() != "TerrainCollider")
      ADD_FAILURE() << c->gameObject().name() << " stands on the landing site";

  const glm::vec3 hero = intro.Find("PlayerRobotCutScene")->position() + glm::vec3(0, 1.3f, 0);
  const glm::vec3 camPoint = intro.Find("CamPoint")->position();
  const glm::vec3 cam2 = intro.Find("Cam2")->position();
  const struct {
    const char* shot;
    glm::vec3 from, to;
  } shots[] = {
      {"the landing", intro.Find("Cam1")->position(), land + glm::vec3(0, 3.0f, 0)},
      {"the robots", cam2, intro.Find("IntroRobot")->position() + glm::vec3(0, 1.2f, 0)},
      {"the glide", cam2, camPoint},
      {"the player's robot", camPoint, hero},
  };
  for (const auto& s : shots) EXPECT_EQ(Blocking(scene, s.from, s.to), "") << s.shot;
}

}  // namespace
