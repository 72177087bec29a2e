// Decals and particles.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererState.h"
#include "platform/render/Tracer.h"

namespace render {
namespace {

// Draws the blended extras of a camera's view: decals as instanced quads through the lit program,
// then particles and tracers as eye-facing quads built on the CPU each call. Both take their lists
// from State, which Collect fills once a frame, and need the depth buffer the opaque world has
// already written. Particles run once for the world and once for the view-model layer. All quads
// of a call share one vertex buffer, so the order they are appended in decides the index range
// each draw reads. Both routines put depth writes and blending back and clear boundMaterial, since
// BindMaterial skips work when that pointer matches.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  std::uint8_t color[4];
};

// Clamping comes before the conversion because a byte would wrap: 1.2 gives 306, which would be
// stored as 50. With it 1.2 becomes 255, and 0.5 becomes 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Corners go round the quad's edge in order; the index pattern in DrawParticles splits them along
// the diagonal from corner 0 to corner 2.
void AddQuad(std::vector<ParticleVertex>& out, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
             const glm::vec4& c) {
  for (int k = 0; k < 4; ++k)
    out.push_back({corners[k], uvs[k], {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
}

// Each shot's streak, a ribbon turned to face the eye and soft across its width, and the flash at
// its muzzle end: two glowing quads per tracer.
void AppendTracers(const std::vector<const Tracer*>& tracers, const ViewParams& v,
                   std::vector<ParticleVertex>& out) {
  // u stays at 0.5 and v runs 0 to 1 over the width, so the dot texture fades the ribbon's sides
  // but not its ends.
  const glm::vec2 across[4] = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}};
  const glm::vec2 whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Tracer* t : tracers) {
    const glm::vec4 c = t->color * glm::vec4(1.0f, 1.0f, 1.0f, t->opacity());
    const glm::vec3 along = t->to - t->from;
    // Perpendicular to both the streak and the line from the eye, which turns the ribbon's flat
    // side to the viewer. Its length nears zero when the eye looks straight along the shot, and
    // normalizing that would give NaNs.
    glm::vec3 side = glm::cross(along, t->from - v.position);
    if (glm::length(side) > 1e-6f) {
      side = glm::normalize(side) * (t->width * 0.5f);
      AddQuad(out, {t->from - side, t->to - side, t->to + side, t->from + side}, across, c);
    } else {
      // The empty quad is still added: DrawParticles counts on exactly two quads per tracer for
      // its index count.
      AddQuad(out, {t->from, t->from, t->from, t->from}, across, glm::vec4(0.0f));  // end-on: nothing shows
    }
    const glm::vec3 r = v.right * (t->flashSize * 0.5f), u = v.up * (t->flashSize * 0.5f);
    // Squaring the opacity makes it fall faster: at half opacity the streak has 0.5 and the flash
    // 0.25, given a tracer colour with alpha 1.
    const glm::vec4 hot = glm::vec4(1.0f, 0.9f, 0.7f, c.a * c.a);  // the flash dies first
    AddQuad(out, {t->from - r - u, t->from + r - u, t->from + r + u, t->from - r + u}, whole, hot);
  }
}

}  // namespace

void Renderer::State::DrawDecals(const ViewParams& v, FrameStats& stats) {
  if (decals.empty()) return;
  const GpuMesh* gpu = meshes.Get(decalQuad);
  if (!gpu) return;
  const Frustum frustum = Frustum::FromMatrix(v.viewProjection);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(-1.0f, -4.0f);  // pulled toward the eye so the surface never covers it
  // DrawSky may have left its own program in use, and BindMaterial sets uniforms on the lit one.
  lit->Use();
  // Shown and instances grow together, so index i means the same decal in both; a culled decal
  // enters neither.
  std::vector<const Decal*> shown;
  instances.clear();
  for (const Decal* d : decals) {
    // A negative size is held at 0, since it would mirror the quad and turn its winding.
    const glm::mat4 model =
        glm::scale(d->transform().localToWorldMatrix(), glm::vec3(std::max(d->size, 0.0f)));
    if (!frustum.Intersects(decalQuad->bounds.Transformed(model))) continue;
    shown.push_back(d);
    instances.push_back(GpuInstance::At(model));
  }
  UploadInstances();
  Material m;
  for (size_t i = 0; i < shown.size(); ++i) {
    m.mainTexture = shown[i]->texture ? shown[i]->texture : bulletHole;
    m.color = shown[i]->color * glm::vec4(1, 1, 1, shown[i]->opacity());
    // The same local material is refilled for every decal, so its address never changes; without
    // this reset BindMaterial would take the second decal for the first and keep its texture and
    // colour.
    boundMaterial = nullptr;
    BindMaterial(m);
    DrawInstanced(*gpu, static_cast<int>(i), 1);
    ++stats.decals;
    ++stats.drawCalls;
  }
  // The local material is about to go out of scope, and a later material at the same address must
  // not pass for it.
  boundMaterial = nullptr;
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void Renderer::State::DrawParticles(const ViewParams& v, FrameStats& stats) {
  std::vector<ParticleSystem*> systems;
  int quads = 0;
  for (ParticleSystem* p : particleSystems)
    if ((p->gameObject().layer == Camera::kViewModelLayer) == v.viewModel) {
      systems.push_back(p);
      quads += p->particleCount();
    }
  // Tracers belong to the world pass alone; two quads each, the streak and the flash.
  const int tracerQuads = v.viewModel ? 0 : static_cast<int>(tracers.size()) * 2;
  quads += tracerQuads;
  if (quads == 0) return;
  // Soft (alpha) effects first, glowing (additive) ones over them.
  std::stable_sort(systems.begin(), systems.end(),
                   [](ParticleSystem* a, ParticleSystem* b) { return a->blend < b->blend; });

  std::vector<ParticleVertex> vertices;
  vertices.reserve(static_cast<size_t>(quads) * 4);
  std::vector<std::pair<ParticleSystem*, int>> ranges;  // system, first quad
  for (ParticleSystem* p : systems) {
    // Four vertices make a quad, so with 40 vertices already written this system starts at quad
    // 10.
    ranges.emplace_back(p, static_cast<int>(vertices.size() / 4));
    // Only the centre goes through the object's matrix; the square's size is in world metres and
    // ignores the object's scale.
    const glm::mat4 toWorld = p->worldSpace ? glm::mat4(1.0f) : p->transform().localToWorldMatrix();
    for (const Particle& particle : p->particles()) {
      const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
      const float half = p->SizeOf(particle) * 0.5f;
      const glm::vec4 c = p->ColorOf(particle);
      const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
      const glm::vec3 r = v.right * half, u = v.up * half;
      const glm::vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k)
        vertices.push_back({corners[k], uvs[k], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
  }
  const int firstTracerQuad = static_cast<int>(vertices.size() / 4);
  if (tracerQuads > 0) AppendTracers(tracers, v, vertices);
  stats.particles += quads;

  gl::BindVertexArray(particleVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo);
  // Replaces the buffer's contents on every call. The attribute pointers set below stay valid, as
  // they refer to the buffer object and not to its storage.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  // At least doubling keeps rebuilds rare: from a capacity of 100, 130 quads grow it to 200 and
  // 500 quads to 500.
  if (quads > particleQuadCapacity) {
    // The index pattern of quads never changes; it only grows.
    particleQuadCapacity = std::max(quads, particleQuadCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<size_t>(particleQuadCapacity) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(particleQuadCapacity); ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 2, q * 4 + 1, q * 4, q * 4 + 3, q * 4 + 2});
    // The vertex array bound above remembers this index buffer and the attribute layout, so later
    // calls that fit the capacity need only bind it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  }

  particle.Use();
  particle.Set("uViewProj", v.viewProjection);
  particle.Set("uMainTex", 0);
  gl::Enable(GL_BLEND);
  // Particles are still tested against the world's depth but write none, so overlapping squares
  // blend and don't cut each other out.
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  for (const auto& [system, firstQuad] : ranges) {
    if (system->blend == ParticleBlend::Additive)
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindTexture(GL_TEXTURE_2D, textures.Get(system->texture ? system->texture : softDot));
    // Six indices a quad, and the offset is in bytes: a first quad of 10 starts at index 60, byte
    // 240.
    gl::DrawElements(
        GL_TRIANGLES, system->particleCount() * 6, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
  }
  if (tracerQuads > 0) {  // glowing, after every particle
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    gl::BindTexture(GL_TEXTURE_2D, textures.Get(softDot));
    gl::DrawElements(
        GL_TRIANGLES, tracerQuads * 6, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(firstTracerQuad) * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  // The program, texture and culling have changed behind BindMaterial's back, so the next mesh
  // must bind its material in full.
  boundMaterial = nullptr;
}

}  // namespace render
