// Props of the outdoor map: trees, palms, rocks, crates, barrels and the landing craft.
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Meshes.h"
#include "platform/render/Noise.h"

namespace render::meshes {
namespace {

MeshRef Named(Mesh&& mesh, const char* name) {
  mesh.name = name;
  mesh.RecalculateBounds();
  mesh.version = 1;
  // Props never change shape, and the shadow map wants their positions alone.
  mesh.CastFromPositions();
  return std::make_shared<Mesh>(std::move(mesh));
}

glm::mat4 At(const glm::vec3& p, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
             const glm::vec3& scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
  return glm::scale(m, scale);
}

}  // namespace

MeshRef TreeTrunk(float height) {
  Mesh m;
  m.Append(*Cylinder(height * 0.035f, height * 0.5f, 7), At({0, height * 0.25f, 0}));
  return Named(std::move(m), "TreeTrunk");
}

MeshRef TreeFoliage(float height) {
  // Three stacked cones, narrower toward the top: a fir that reads from far away.
  Mesh m;
  const float layers[3][3] = {{0.28f, 0.30f, 0.45f}, {0.48f, 0.24f, 0.35f}, {0.66f, 0.18f, 0.30f}};
  for (const auto& l : layers) m.Append(*Cone(height * l[1], height * l[2], 9), At({0, height * l[0], 0}));
  return Named(std::move(m), "TreeFoliage");
}

MeshRef PalmTrunk(float height) {
  // A leaning trunk of segments, each a little thinner and further over.
  Mesh m;
  const int segments = 6;
  for (int i = 0; i < segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float r = height * (0.04f - 0.015f * t);
    const glm::vec3 p(height * 0.08f * t * t, height * (t + 0.5f / segments), 0);
    m.Append(*Cylinder(r, height / segments * 1.05f, 7), At(p, {0, 0, -12.0f * t}));
  }
  return Named(std::move(m), "PalmTrunk");
}

MeshRef PalmFronds(float height) {
  // Seven drooping leaves at the top of the trunk, each a flattened, tilted box.
  Mesh m;
  const glm::vec3 top(height * 0.08f, height, 0);
  for (int i = 0; i < 7; ++i) {
    const float yaw = 360.0f / 7.0f * i;
    m.Append(*Box({height * 0.10f, height * 0.01f, height * 0.36f}),
             At(top, {0, yaw, 0}) * At({0, -height * 0.04f, height * 0.16f}, {25, 0, 0}));
  }
  return Named(std::move(m), "PalmFronds");
}

MeshRef Rock(float size, std::uint32_t seed) {
  Mesh m = *Sphere(size * 0.5f, 9, 6);
  // Push each vertex in or out by noise of its direction; seam vertices share a direction, so
  // the surface stays closed. Then squash it so it sits like a boulder.
  for (glm::vec3& p : m.positions) {
    const glm::vec3 d = glm::normalize(p);
    const float bump = noise::Value(d.x * 2.3f + d.y * 5.1f + 9.0f, d.z * 2.3f - d.y * 3.7f + 9.0f, seed);
    p = d * (size * 0.5f) * (0.75f + 0.5f * bump);
    p.y = p.y * 0.65f + size * 0.2f;
  }
  m.RecalculateNormals();
  return Named(std::move(m), "Rock");
}

MeshRef Crate(float size) {
  Mesh m;
  m.Append(*Box(glm::vec3(size)), At({0, size * 0.5f, 0}));
  return Named(std::move(m), "Crate");
}

MeshRef Barrel(float height) {
  Mesh m;
  const float r = height * 0.33f;
  m.Append(*Cylinder(r, height, 14), At({0, height * 0.5f, 0}));
  for (float y : {0.12f, 0.5f, 0.88f})
    m.Append(*Cylinder(r * 1.04f, height * 0.05f, 14), At({0, height * y, 0}), {0.7f, 0.7f, 0.7f, 1});
  return Named(std::move(m), "Barrel");
}

MeshRef Spaceship() {
  Mesh m;
  const glm::vec4 hull{0.80f, 0.82f, 0.86f, 1}, dark{0.30f, 0.32f, 0.36f, 1}, glow{0.4f, 0.8f, 1.0f, 1};
  m.Append(*Capsule(1.6f, 12.0f, 14), At({0, 2.2f, 0}, {90, 0, 0}, {1, 1, 0.7f}), hull);        // fuselage
  m.Append(*Box({1.6f, 0.8f, 2.0f}), At({0, 3.3f, 4.2f}, {-12, 0, 0}), {0.2f, 0.4f, 0.6f, 1});  // canopy
  for (float side : {-1.0f, 1.0f}) {
    m.Append(*Box({5.0f, 0.25f, 3.6f}), At({side * 3.6f, 2.0f, -1.5f}, {0, side * 18.0f, side * -6.0f}),
             hull);
    m.Append(*Cylinder(0.6f, 2.6f, 12), At({side * 1.9f, 2.2f, -5.2f}, {90, 0, 0}), dark);  // engine
    m.Append(*Cylinder(0.45f, 0.1f, 12), At({side * 1.9f, 2.2f, -6.55f}, {90, 0, 0}), glow);
    m.Append(*Box({0.2f, 1.6f, 0.2f}), At({side * 2.4f, 0.8f, -2.0f}), dark);  // landing legs
    m.Append(*Box({0.2f, 1.6f, 0.2f}), At({side * 1.2f, 0.8f, 3.5f}), dark);
  }
  m.Append(*Box({0.25f, 2.2f, 2.4f}), At({0, 4.0f, -4.8f}, {-20, 0, 0}), hull);  // tail fin
  return Named(std::move(m), "Spaceship");
}

}  // namespace render::meshes
