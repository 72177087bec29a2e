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
  /// Brings the sun's shadow map on for `camera`; true when it drew into a shadow map (the
  /// framebuffer changed). A lone camera spreads each redraw over QualityLevel::shadowInterval
  /// frames, drawn into the map not shown and shown once whole, so every frame bears an even
  /// share; otherwise the map is redrawn whole.
  bool UpdateShadows(const Camera& camera, float aspect, bool lone, FrameStats& stats);
  /// Starts a redraw: places the sun's view around the camera and gathers the casters whose
  /// shadows may fall in its view, as they stand now.
  void StartShadowDraft(const Camera& camera, float aspect, int parts);
  /// Draws the draft's next share of the map; shows the map when it is whole.
  void DrawShadowShare(FrameStats& stats);
  void DrawCamera(const Camera& camera, float aspect, FrameStats& stats);
  void SetFrameUniforms(const ViewParams& v);
  void DrawMeshes(const ViewParams& v, bool transparent, FrameStats& stats);
  void BindMaterial(const Material& m);
  /// Sends `copies` (one pass's, in draw order) to the GPU.
  void UploadInstances(const std::vector<GpuInstance>& copies);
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
  GlShadowMap shadowMaps[2];  // the one shown and the one being drawn
  int shownShadowMap = 0;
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
  bool shadowsOn = false;         // the shown shadow map holds the sun's view for the current settings
  glm::mat4 lightViewProj{1.0f};  // of the shown map
  float shadowTexelWorld = 0.0f;
  // The shadow map being drawn: the sun's view it was placed for and its casters as they stood
  // then, one batch per mesh, drawn a band of the map a frame.
  struct ShadowBatch {
    MeshRef mesh;
    int first;
    int count;
  };
  struct ShadowDraft {
    glm::mat4 viewProj{1.0f};
    float texelWorld = 0.0f;
    std::vector<ShadowBatch> batches;
    std::vector<GpuInstance> instances;
    int part = 0;   // shares drawn
    int parts = 0;  // shares the redraw is spread over; 0: no redraw under way
  } shadowDraft;
  const Material* boundMaterial = nullptr;
};

}  // namespace render
