// The frame: gathering the scene, the shadow map, the cameras' world passes and the sky.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/FrameHeap.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFacing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererState.h"
#include "platform/render/Tracer.h"

namespace render {
namespace {

// Unused GPU entries are looked for this often (frames).
constexpr long kSweepInterval = 300;

// How far below a shadow caster's top its shadow is looked for (slopes, steps), and the longest
// shadow followed at a low sun (metres).
constexpr float kShadowDrop = 4.0f;
constexpr float kLongestShadow = 60.0f;
// Room around the camera's view kept for casters: the map may be reused a frame or two later.
constexpr float kShadowViewMargin = 2.0f;

// The opaque world is handed to the rasterizer in parts of about this many triangles, so a
// software renderer's threads fill in one part while the next one's vertices are worked out.
constexpr int kTrianglesPerHandOver = 30000;

bool IsViewModel(const engine::GameObject& o) { return o.layer == Camera::kViewModelLayer; }

// The mesh drawn for `renderer` seen from `distance` metres: the coarsest of its stand-ins whose
// distance it is beyond.
const MeshRef& MeshAtDistance(const MeshRenderer& renderer, float distance) {
  const MeshRef* mesh = &renderer.mesh;
  while ((*mesh)->lod && (*mesh)->lodDistance > 0.0f && distance > (*mesh)->lodDistance) mesh = &(*mesh)->lod;
  return *mesh;
}

// How many times nearer than it stands a thing looks through `projection`, against the default
// 60-degree field of view; 1 for that or a wider one. A zoomed sight keeps the finer meshes.
float Magnification(const glm::mat4& projection) {
  const float tanHalfDefault = std::tan(glm::radians(30.0f));
  return std::max(1.0f, projection[1][1] * tanHalfDefault);
}

// The groups of a mesh's triangles (MeshFacing) to draw, standing at `model`, for an eye that
// sees front faces alone: `mask` picks them from the eye in the mesh's space.
template <typename Mask>
const MeshRef& Facing(const MeshRef& mesh, const glm::mat4& model, Mask mask) {
  MeshFacing* facing = mesh->facing.get();
  // A mirroring placement turns the triangles' sides, and with them which ones face the eye.
  if (!facing || facing->sourceVersion() != mesh->version || glm::determinant(glm::mat3(model)) <= 0.0f)
    return mesh;
  return facing->Part(mask(*facing, glm::affineInverse(model)), mesh);
}

// What of `mesh` an eye at `eye` may see with back faces culled.
const MeshRef& FacingEye(const MeshRef& mesh, const glm::mat4& model, const glm::vec3& eye) {
  return Facing(mesh, model, [&](const MeshFacing& f, const glm::mat4& toMesh) {
    return f.FacingPoint(glm::vec3(toMesh * glm::vec4(eye, 1.0f)));
  });
}

// What of a closed caster the sun (`toSun`) sees first: the depth the shadow map keeps comes
// from the faces turned to it, whatever lies behind them.
const MeshRef& FacingSun(const MeshRef& caster, const glm::mat4& model, const glm::vec3& toSun) {
  return Facing(caster, model, [&](const MeshFacing& f, const glm::mat4& toMesh) {
    return f.FacingDirection(glm::vec3(toMesh * glm::vec4(toSun, 0.0f)));
  });
}

float DistanceTo(const Bounds& box, const glm::vec3& point) {
  // On each axis at most one difference is positive, and inside the box none is, which gives 0.
  // For a box from 0 to 2 on x and a point at x = 5, the differences are -5 and 3, so the distance
  // is 3.
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0.0f)));
}

// The box with the shadow it may throw: swept away from the sun to below its foot.
Bounds WithShadow(const Bounds& box, const glm::vec3& toSun) {
  // Length along the sun's ray until it has dropped by the box's height plus kShadowDrop. A caster
  // 2 m tall with toSun.y at 0.5 gives (2 + 4) / 0.5 = 12 m; at 0.05 the 120 m is cut to 60. The
  // floor of 0.02 prevents a division by zero.
  const float reach =
      std::min((box.max.y - box.min.y + kShadowDrop) / std::max(toSun.y, 0.02f), kLongestShadow);
  Bounds swept = box;
  // Adding both corners moved by the same offset takes in the whole moved box, and so everything
  // between the two.
  swept.Encapsulate(box.min - toSun * reach);
  swept.Encapsulate(box.max - toSun * reach);
  swept.min -= glm::vec3(kShadowViewMargin);
  swept.max += glm::vec3(kShadowViewMargin);
  return swept;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create() {
  if (!gl::Load()) return nullptr;
  KeepFrameHeap();
  const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  const auto* device = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  engine::Debug::Log(std::string("Drawing with ") + (version ? version : "?") + " on " +
                     (device ? device : "?"));
  auto state = std::make_unique<State>(gl::IsEs());
  if (!state->ready()) {
    engine::Debug::LogError("Renderer: shaders failed to build; no 3D drawing");
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because the header only declares State, and unique_ptr needs the complete type to
// delete it.
Renderer::~Renderer() = default;

void Renderer::Render(engine::Scene& scene, const DrawList2D* ui, int drawableWidth, int drawableHeight) {
  State& s = *state_;
  stats_ = FrameStats{};
  const int w = std::max(drawableWidth, 1), h = std::max(drawableHeight, 1);
  const QualityLevel& q = Quality::current();
  const int rw = std::max(1, static_cast<int>(std::lround(w * q.renderScale)));
  const int rh = std::max(1, static_cast<int>(std::lround(h * q.renderScale)));
  s.Collect(scene);
  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // A camera that clears colour hides every camera below it: skip those.
  for (size_t i = cameras.size(); i-- > 1;)
    if (cameras[i]->clearFlags != CameraClear::DepthOnly) {
      cameras.erase(cameras.begin(), cameras.begin() + static_cast<long>(i));
      break;
    }
  // With no camera the world is only the clear colour, so the screen is cleared directly: the
  // scaled target and its blit (whose first use compiles the driver's blit programs) are left
  // out of the first frame. The next camera-less frame goes through them once, so the first
  // frame a camera draws (a level, the store's preview) does not wait on that build.
  const bool scaled = rw != w || rh != h;
  const bool readyTarget = cameras.empty() && !s.targetUsed && s.frame > 0;
  const bool offscreen = scaled && (!cameras.empty() || readyTarget) && s.target.Resize(rw, rh);
  if (offscreen) s.targetUsed = true;
  stats_.renderWidth = offscreen ? rw : w;
  stats_.renderHeight = offscreen ? rh : h;

  gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen ? s.target.framebuffer() : 0);
  gl::Viewport(0, 0, stats_.renderWidth, stats_.renderHeight);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float aspect = static_cast<float>(stats_.renderWidth) / static_cast<float>(stats_.renderHeight);
  for (Camera* camera : cameras) {
    if (s.PrepareSun(*camera, cameras.size() == 1)) {
      s.ShadowPass(*camera, aspect, stats_);
      gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen ? s.target.framebuffer() : 0);
      gl::Viewport(0, 0, stats_.renderWidth, stats_.renderHeight);
    }
    s.DrawCamera(*camera, aspect, stats_);
  }
  stats_.cameras = static_cast<int>(cameras.size());

  if (offscreen) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, s.target.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, rw, rh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  gl::Viewport(0, 0, w, h);
  if (ui) s.DrawUi(*ui, w, h);

  if (++s.frame % kSweepInterval == 0) {
    s.meshes.Sweep();
    s.textures.Sweep();
    s.ForgetGoneCasters();
  }
}

void Renderer::State::Collect(engine::Scene& scene) {
  // The passes queue pointers into this list, so it must not grow or be reordered after they
  // begin.
  items.clear();
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    const glm::mat4 model = r->transform().localToWorldMatrix();
    // A renderer without a material gets the default one, so later steps can use item.material
    // without a null test.
    const Material* m = r->material ? r->material.get() : &defaultMaterial;
    items.push_back(
        {r, &r->mesh, m, model, r->mesh->bounds.Transformed(model), IsViewModel(r->gameObject())});
  }
  particleSystems.clear();
  for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>())
    if (p->enabled() && p->particleCount() > 0) particleSystems.push_back(p);
  decals.clear();
  for (Decal* d : scene.FindObjectsOfType<Decal>())
    if (d->enabled() && d->opacity() > 0.0f) decals.push_back(d);
  tracers.clear();
  for (const Tracer* t : scene.FindObjectsOfType<Tracer>())
    if (t->enabled() && t->opacity() > 0.0f) tracers.push_back(t);
  // Starting at 0 keeps lights that are not flashing from being chosen. If none is lit, the flash
  // stays all zero.
  float brightest = 0.0f;
  flash = glm::vec4(0.0f);
  flashColor = glm::vec3(0.0f);
  for (const PointLight* l : scene.FindObjectsOfType<PointLight>())
    if (l->enabled() && l->strength() > brightest && l->range > 0.0f) {
      brightest = l->strength();
      flash = glm::vec4(l->transform().position(), l->range);
      flashColor = l->color * brightest;
    }

  const Material* skybox = RenderSettings::skybox.get();
  // A material of another kind set as the skybox counts as no sky.
  skyMaterial = skybox && skybox->shader == ShaderKind::Sky ? skybox : nullptr;
  Light* light = nullptr;
  for (Light* l : scene.FindObjectsOfType<Light>())
    if (l->enabled()) {
      // Only the first enabled light found serves as the sun.
      light = l;
      break;
    }
  if (light) {
    // The light's direction points the way it shines; the shaders and the shadow code want the way
    // back to it.
    toSun = -light->direction();
    sunColor = light->color * light->intensity;
    shadowStrength = light->shadows ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f;
  } else {
    // Without a light the sky says where the sun is, or a fixed direction does. A zero vector
    // cannot be normalized, so it becomes straight up. Shadows need a real Light and stay off
    // here.
    const glm::vec3 d = skyMaterial ? skyMaterial->sky.sunDirection : glm::vec3(0.3f, 0.8f, 0.2f);
    toSun = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, 1, 0);
    sunColor = glm::vec3(1.0f);
    shadowStrength = 0.0f;
  }
  if (skyMaterial) sunColor *= skyMaterial->sky.sunColor;
}

// Returns true only when the map has to be drawn again. False means either that the last map still
// serves or that there are no shadows; shadowsOn tells the two apart.
bool Renderer::State::PrepareSun(const Camera& camera, bool mayReuse) {
  // With a shadowInterval of 2, a map drawn on frame 10 also serves frame 11 and is redrawn on
  // frame 12. An interval of 1 redraws it each frame.
  const QualityLevel& q = Quality::current();
  const bool wanted = shadowStrength > 0.0f && q.shadowMapSize > 0 && toSun.y > 0.02f;
  // A lone camera may keep the map drawn a frame or so ago (QualityLevel::shadowInterval).
  if (wanted && mayReuse && shadowsOn && shadowMap.size() == q.shadowMapSize &&
      frame - shadowFrame < q.shadowInterval)
    return false;
  // If the map cannot be sized, this frame goes without shadows.
  shadowsOn = wanted && shadowMap.Resize(q.shadowMapSize);
  if (!shadowsOn) return false;
  // A square of the ground around the camera, reaching shadowDistance ahead, seen from the sun.
  const float radius = q.shadowDistance * 0.5f;
  const glm::vec3 forward = camera.transform().forward();
  // The look direction is flattened but not normalized again, so looking down moves the square
  // less far ahead. At a shadowDistance of 60 the radius is 30, and a level view puts the centre
  // 24 m ahead: the square runs from 6 m behind the camera to 54 m in front.
  const glm::vec3 centre = camera.transform().position() + glm::vec3(forward.x, 0, forward.z) * radius * 0.8f;
  // Metres covered by one texel: 60 / 1024, about 0.06, at the "High" level.
  shadowTexelWorld = 2.0f * radius / static_cast<float>(shadowMap.size());
  NoteStillCasters();
  PlaceShadowWindow(centre, radius, shadowTexelWorld);
  shadowFrame = frame;
  return true;
}

void Renderer::State::ShadowPass(const Camera& camera, float aspect, FrameStats& stats) {
  const glm::vec3 eye = camera.transform().position();
  if (!CopyStillShadow(stats)) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer());
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }
  // A caster counts when it stands in the sun's view and its shadow may fall where the camera
  // looks, within the reach of shadows.
  const Frustum sunView = Frustum::FromMatrix(lightViewProj);
  const Frustum cameraView = Frustum::FromMatrix(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
  const float reach = Quality::current().shadowDistance;
  queue.clear();
  for (Item& item : items) {
    if (item.viewModel || !item.renderer->castShadows || !sunView.Intersects(item.bounds)) continue;
    if (item.inStillMap) {
      ++stats.shadowCasters;
      continue;
    }
    const Bounds shadow = WithShadow(item.bounds, toSun);
    if (DistanceTo(shadow, eye) > reach || !cameraView.Intersects(shadow)) continue;
    item.mesh = &FacingSun(ShadowCasterOf(MeshAtDistance(*item.renderer, DistanceTo(item.bounds, eye))),
                           item.model, toSun);
    queue.push_back(&item);
  }
  stats.shadowCasters += static_cast<int>(queue.size());
  DrawCasters(shadowMap.framebuffer(), shadowMap.size(), lightViewProj, stats);
}

// Draws whatever is in queue into the given depth map, adding to what is there: the caller fills
// the queue and clears or copies the map first. Framebuffer, viewport and culling are left
// changed.
void Renderer::State::DrawCasters(GLuint framebuffer, int size, const glm::mat4& viewProj,
                                  FrameStats& stats) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl::Viewport(0, 0, size, size);
  gl::DepthMask(GL_TRUE);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Disable(GL_CULL_FACE);  // thin leaves and panels shadow from both sides
  gl::Disable(GL_BLEND);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, so that lit surfaces do not shadow themselves
  // through rounding.
  gl::PolygonOffset(1.5f, 3.0f);
  depth.Use();
  depth.Set("uLightViewProj", viewProj);
  // Brings equal meshes together so that each run becomes one instanced draw.
  std::sort(queue.begin(), queue.end(),
            [](const Item* a, const Item* b) { return a->mesh->get() < b->mesh->get(); });
  instances.clear();
  // Instance i belongs to queue[i], so the queue must keep its order from here on.
  for (const Item* item : queue) instances.push_back(GpuInstance::At(item->model));
  UploadInstances();
  for (size_t i = 0; i < queue.size();) {
    size_t end = i + 1;
    while (end < queue.size() && queue[end]->mesh->get() == queue[i]->mesh->get()) ++end;
    // A mesh without GPU data is skipped, and the rest are still drawn.
    if (const GpuMesh* gpu = meshes.Get(*queue[i]->mesh)) {
      DrawInstanced(*gpu, static_cast<int>(i), static_cast<int>(end - i));
      ++stats.drawCalls;
    }
    i = end;
  }
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::State::DrawCamera(const Camera& camera, float aspect, FrameStats& stats) {
  // A camera asking for the sky falls back to its background colour when there is no sky material.
  const bool skyClear = camera.clearFlags == CameraClear::Skybox && skyMaterial;
  if (camera.clearFlags != CameraClear::DepthOnly) {
    const glm::vec4 c = camera.backgroundColor;
    gl::ClearColor(c.r, c.g, c.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the picture of the cameras below and only lets this one draw over it.
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl::Enable(GL_DEPTH_TEST);
  gl::FrontFace(GL_CW);  // the game's axes are left-handed; its outward faces reach GL clockwise

  ViewParams v;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix(aspect);
  v.viewProjection = v.projection * v.view;
  v.position = camera.transform().position();
  v.right = camera.transform().right();
  v.up = camera.transform().up();

  SetFrameUniforms(v);
  DrawMeshes(v, false, stats);
  if (skyClear) DrawSky(v, *skyMaterial);
  DrawDecals(v, stats);
  // DrawSky() leaves its own program in use, and DrawDecals() returns before switching back when
  // there are no decals, so lit is bound again here.
  SetFrameUniforms(v);
  DrawMeshes(v, true, stats);
  DrawParticles(v, stats);

  // The weapon in the player's hands: over everything, with its own near plane.
  v.viewModel = true;
  v.projection = camera.ViewModelProjectionMatrix(aspect);
  // Culling and the shaders both read this product, so it must follow any change of projection.
  v.viewProjection = v.projection * v.view;
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  SetFrameUniforms(v);
  DrawMeshes(v, false, stats);
  DrawMeshes(v, true, stats);
  DrawParticles(v, stats);
}

void Renderer::State::SetFrameUniforms(const ViewParams& v) {
  // Four shadow taps at the top level, one below it, none without a shadow map.
  const int taps = !shadowsOn ? 0 : Quality::GetLevel() >= Quality::kLevelCount - 1 ? 4 : 1;
  lit = LitProgram(taps, flash.w > 0.0f);
  lit->Use();
  boundMaterial = nullptr;
  lit->Set("uViewProj", v.viewProjection);
  lit->Set("uLightViewProj", lightViewProj);
  lit->Set("uShadowNormalOffset", shadowTexelWorld * 1.5f);
  lit->Set("uSunDir", toSun);
  lit->Set("uSunColor", sunColor);
  lit->Set("uAmbient", RenderSettings::ambientLight);
  lit->Set("uFlash", flash);
  lit->Set("uFlashColor", flashColor);
  const float fromSky = std::clamp(RenderSettings::ambientFromSky, 0.0f, 1.0f);
  lit->Set("uAmbientSky", skyMaterial ? skyMaterial->sky.zenithColor * fromSky : glm::vec3(0.0f));
  lit->Set("uAmbientGround", skyMaterial ? skyMaterial->sky.groundColor * fromSky * 0.5f : glm::vec3(0.0f));
  lit->Set("uShadowStrength", shadowStrength);
  const float texel = shadowMap.size() > 0 ? 1.0f / static_cast<float>(shadowMap.size()) : 0.0f;
  lit->Set("uShadowTexel", glm::vec2(texel));
  lit->Set("uCameraPos", v.position);
  lit->Set("uFogColor", skyMaterial ? skyMaterial->sky.horizonColor : RenderSettings::fogColor);
  const float haze = skyMaterial ? std::max(skyMaterial->sky.haze, 0.0f) : 1.0f;
  // The view model stands a metre from the eye: no fog on it.
  const bool fog = RenderSettings::fog && !v.viewModel;
  lit->Set("uFogDensity", fog ? std::max(RenderSettings::fogDensity, 0.0f) * haze : 0.0f);
  lit->Set("uMainTex", 0);
  lit->Set("uShadowMap", 1);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, shadowsOn ? shadowMap.texture() : 0);
  gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::State::BindMaterial(const Material& m) {
  if (boundMaterial == &m) return;
  boundMaterial = &m;
  lit->Set("uColor", m.color);
  lit->Set("uTexScale", m.textureScale);
  lit->Set("uLit", m.shader == ShaderKind::Unlit || m.shader == ShaderKind::Sky ? 0 : 1);
  lit->Set("uEmission", m.emission);
  gl::BindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture));
  if (m.doubleSided)
    gl::Disable(GL_CULL_FACE);
  else
    gl::Enable(GL_CULL_FACE);
}

void Renderer::State::DrawMeshes(const ViewParams& v, bool transparent, FrameStats& stats) {
  const Frustum frustum = Frustum::FromMatrix(v.viewProjection);
  const float magnification = Magnification(v.projection);
  queue.clear();
  for (Item& item : items) {
    if (item.viewModel != v.viewModel || (item.material->shader == ShaderKind::Transparent) != transparent)
      continue;
    if (frustum.Intersects(item.bounds)) {
      item.distance = DistanceTo(item.bounds, v.position);
      item.mesh = &MeshAtDistance(*item.renderer, item.distance / magnification);
      if (!item.material->doubleSided) item.mesh = &FacingEye(*item.mesh, item.model, v.position);
      queue.push_back(&item);
    } else if (!transparent) {
      ++stats.meshesCulled;
    }
  }
  if (transparent) {
    // Far to near, so nearer glass blends over what is behind it.
    auto distance = [&v](const Item* i) { return glm::length(i->bounds.center() - v.position); };
    std::sort(queue.begin(), queue.end(),
              [&](const Item* a, const Item* b) { return distance(a) > distance(b); });
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
  } else {
    // Grouped by material and mesh, each group one draw of many copies. Near to far, groups by
    // their nearest copy: what is hidden behind them then fails the depth test before it is shaded.
    std::sort(queue.begin(), queue.end(),
              [](const Item* a, const Item* b) { return a->distance < b->distance; });
    // Each group in the order its nearest copy came, its copies near to far: one pass to number
    // the groups, one to lay them out.
    groupRank.clear();
    groupStart.clear();
    itemGroup.clear();
    for (const Item* item : queue) {
      const auto [at, added] =
          groupRank.try_emplace(std::pair(item->material, item->mesh->get()), groupStart.size());
      if (added) groupStart.push_back(0);
      ++groupStart[at->second];
      itemGroup.push_back(at->second);
    }
    std::size_t offset = 0;
    for (std::size_t& start : groupStart) offset += std::exchange(start, offset);
    grouped.resize(queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i) grouped[groupStart[itemGroup[i]]++] = queue[i];
    queue.swap(grouped);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
  }
  instances.clear();
  for (const Item* item : queue) instances.push_back(GpuInstance::At(item->model));
  UploadInstances();
  for (size_t i = 0; i < queue.size();) {
    const Item& first = *queue[i];
    size_t end = i + 1;
    while (end < queue.size() && queue[end]->material == first.material &&
           queue[end]->mesh->get() == first.mesh->get())
      ++end;
    if (const GpuMesh* gpu = meshes.Get(*first.mesh)) {
      const int count = static_cast<int>(end - i);
      BindMaterial(*first.material);
      DrawInstanced(*gpu, static_cast<int>(i), count);
      stats.meshesDrawn += count;
      ++stats.drawCalls;
      stats.triangles += gpu->indexCount / 3 * count;
      if (!transparent && !v.viewModel) HandOverEvery(gpu->indexCount / 3 * count);
    }
    i = end;
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void Renderer::State::HandOverEvery(int triangles) {
  trianglesSinceHandOver += triangles;
  if (trianglesSinceHandOver < kTrianglesPerHandOver) return;
  gl::Flush();
  trianglesSinceHandOver = 0;
}

void Renderer::State::DrawSky(const ViewParams& v, const Material& skyMat) {
  // Drawn after the opaque world on the far plane, so only the pixels left uncovered pay for it.
  const SkyLook& look = skyMat.sky;
  sky.Use();
  sky.Set("uInvViewProj", glm::inverse(v.viewProjection));
  sky.Set("uCameraPos", v.position);
  sky.Set("uZenith", look.zenithColor);
  sky.Set("uHorizon", look.horizonColor);
  sky.Set("uGround", look.groundColor);
  // What depends on the sun alone is worked out here once, not for every pixel of sky.
  sky.Set("uSunDir", glm::normalize(toSun));
  sky.Set("uSunColor", look.sunColor);
  sky.Set("uCloudColor", look.cloudColor);
  const float sunSize = std::clamp(look.sunSize, 0.001f, 0.5f);
  sky.Set("uSunDisc", glm::vec2(std::cos(sunSize), std::cos(sunSize * 0.6f)));
  sky.Set("uCloudCover", std::clamp(look.cloudCover, 0.0f, 1.0f));
  sky.Set("uTime", static_cast<float>(std::fmod(engine::Time::realtimeSinceStartup(), 10000.0)));
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(emptyVao);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::DepthMask(GL_TRUE);
  gl::DepthFunc(GL_LESS);
}

}  // namespace render
