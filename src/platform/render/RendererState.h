#pragma once
// Internal to the renderer: its GPU resources and what it gathered from the scene this frame.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace engine {
class Scene;
}

namespace render {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Decal;
class Tracer;

/// What one camera pass needs to know about the view.
struct ViewParams {
  glm::mat4 view;
  glm::mat4 projection;
  glm::mat4 viewProjection;
  glm::vec3 position;
  glm::vec3 right;  // world directions of the screen's x and y, for billboards
  glm::vec3 up;
  bool viewModel = false;
};

struct Renderer::State {
  explicit State(bool es);
  ~State();
  bool ready() const;

  // World passes (Renderer.cpp).
  void Collect(engine::Scene& scene);
  /// Places the sun's shadow view around the camera; true when the shadow map must be drawn.
  bool PrepareSun(const Camera& camera, bool mayReuse);
  /// The sun's depth from the casters whose shadows may fall in `camera`'s view.
  void ShadowPass(const Camera& camera, float aspect, FrameStats& stats);
  void DrawCamera(const Camera& camera, float aspect, FrameStats& stats);
  void SetFrameUniforms(const ViewParams& v);
  void DrawMeshes(const ViewParams& v, bool transparent, FrameStats& stats);
  void BindMaterial(const Material& m);
  /// Sends `instances` (one pass's copies, in draw order) to the GPU.
  void UploadInstances();
  /// Draws `count` copies of `gpu` from the uploaded instances, starting at `first`.
  void DrawInstanced(const GpuMesh& gpu, int first, int count);
  void DrawSky(const ViewParams& v, const Material& sky);
  // Effects (RendererEffects.cpp).
  void DrawDecals(const ViewParams& v, FrameStats& stats);
  void DrawParticles(const ViewParams& v, FrameStats& stats);
  // Interface (RendererUi.cpp).
  void DrawUi(const DrawList2D& ui, int width, int height);

  bool es;
  GlProgram lit, depth, sky, particle, ui;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlRenderTarget target;
  GlShadowMap shadowMap;
  GLuint emptyVao = 0;  // the sky's triangle has no vertex data, but core GL wants a VAO
  GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
  int particleQuadCapacity = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint instanceVbo = 0;
  MeshRef decalQuad;
  TextureRef softDot, bulletHole;
  Material defaultMaterial;
  long frame = 0;

  // Gathered each frame.
  struct Item {
    const MeshRenderer* renderer;
    const MeshRef* mesh;  // the renderer's, or its coarser stand-in at this distance
    const Material* material;
    glm::mat4 model;
    Bounds bounds;
    bool viewModel;
    float distance = 0.0f;  // from the eye of the pass being drawn
  };
  std::vector<Item> items;
  std::vector<const Item*> queue;
  std::vector<GpuInstance> instances;
  // Laying a pass's opaque queue out by groups (material and mesh), kept to reuse their memory.
  std::map<std::pair<const Material*, const Mesh*>, size_t> groupRank;  // draw order of the groups
  std::vector<size_t> groupStart;  // copies per group, then where each group starts
  std::vector<size_t> itemGroup;   // the group of each queued copy
  std::vector<const Item*> grouped;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<Decal*> decals;
  std::vector<const Tracer*> tracers;
  glm::vec4 flash{0.0f};  // the brightest point light: position and range (0: none)
  glm::vec3 flashColor{0.0f};
  const Material* skyMaterial = nullptr;
  glm::vec3 toSun{0, 1, 0};
  glm::vec3 sunColor{1.0f};
  float shadowStrength = 0.0f;
  bool shadowsOn = false;  // the shadow map holds the sun's view for the current settings
  long shadowFrame = 0;    // frame the shadow map was last drawn
  glm::mat4 lightViewProj{1.0f};
  float shadowTexelWorld = 0.0f;
  const Material* boundMaterial = nullptr;
};

}  // namespace render
