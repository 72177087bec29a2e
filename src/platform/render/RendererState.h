#pragma once
// Internal to the renderer: its GPU resources and what it gathered from the scene this frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <unordered_map>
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
  // The still casters' shadow (RendererStillShadow.cpp).
  /// Marks the casters drawn in the still map and notes which stand still; a drawn one that
  /// moved or went away makes the still map stale.
  void NoteStillCasters();
  /// Sets lightViewProj to the square of `halfSide` metres around `centre` within the still
  /// map's view, moving that view (and staling the map) when the square leaves it.
  void PlaceShadowWindow(const glm::vec3& centre, float halfSide, float texelWorld);
  /// Redraws the still map if stale, then copies the shadow map's square out of it; false
  /// when there is no still map (the shadow map is then to be cleared and every caster drawn).
  bool CopyStillShadow(FrameStats& stats);
  void ForgetGoneCasters();
  void DrawStillMap(FrameStats& stats);
  glm::mat4 StillViewProj() const;
  /// Depth-only drawing of `queue`'s casters from the sun, `viewProj`, into `framebuffer`.
  void DrawCasters(GLuint framebuffer, int size, const glm::mat4& viewProj, FrameStats& stats);
  void DrawCamera(const Camera& camera, float aspect, FrameStats& stats);
  void SetFrameUniforms(const ViewParams& v);
  void DrawMeshes(const ViewParams& v, bool transparent, FrameStats& stats);
  void BindMaterial(const Material& m);
  /// Sends `instances` (one pass's copies, in draw order) to the GPU.
  void UploadInstances();
  /// Draws `count` copies of `gpu` from the uploaded instances, starting at `first`.
  void DrawInstanced(const GpuMesh& gpu, int first, int count);
  void DrawSky(const ViewParams& v, const Material& sky);
  /// Counts `triangles` just sent and flushes once enough have gathered since the last flush.
  void HandOverEvery(int triangles);
  // Effects (RendererEffects.cpp).
  void DrawDecals(const ViewParams& v, FrameStats& stats);
  void DrawParticles(const ViewParams& v, FrameStats& stats);
  // Interface (RendererUi.cpp).
  void DrawUi(const DrawList2D& ui, int width, int height);

  bool es;
  /// The lit program built for `shadowTaps` (0, 1 or 4) and with or without the brief point
  /// light, built on first use; one that fails to build falls back to the plain one.
  GlProgram* LitProgram(int shadowTaps, bool pointLight);
  // Indexed shadow taps (none, one, four) times two plus the point light; [0] is built at once.
  std::unique_ptr<GlProgram> litVariants[6];
  GlProgram* lit = nullptr;  // the one this pass draws with
  GlProgram depth, sky, particle, ui;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlRenderTarget target;
  bool targetUsed = false;  // a frame has drawn through the scaled target and its blit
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
    float distance = 0.0f;    // from the eye of the pass being drawn
    bool inStillMap = false;  // its shadow is in the still map: not drawn again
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

  // The casters that stand still, drawn seldom over a wider square than the shadow map, at its
  // texel size and depth range, and copied into it: each shadow frame then only draws the
  // casters that move.
  struct StillCaster {
    glm::mat4 model;
    const Mesh* mesh;
    std::uint64_t meshVersion;
    long firstSeen;
    long seen;   // frame it was last gathered
    bool drawn;  // its shadow is in the still map
    bool moves;  // it has moved since it was first seen
  };
  /// Unmoved since it was first seen, long enough ago.
  bool Still(const StillCaster& caster) const;
  std::unordered_map<const MeshRenderer*, StillCaster> stillCasters;
  GlShadowMap stillMap;
  bool stillOn = false;      // the still map exists at the size the shadow map wants
  int stillRefusedSize = 0;  // a still map size the driver refused: not asked for again
  bool stillFresh = false;   // the still map holds the still casters for stillView
  long stillDrawnCount = 0;
  glm::vec3 stillToSun{0.0f};
  float stillTexelWorld = 0.0f;
  glm::mat4 stillView{1.0f};    // the sun's view, shared by the still map and the shadow map
  glm::vec2 stillCorner{0.0f};  // the still map's lowest corner in stillView (metres)
  glm::ivec2 shadowWindow{0};   // the shadow map's lowest texel within the still map
  const Material* boundMaterial = nullptr;
  int trianglesSinceHandOver = 0;
};

}  // namespace render
