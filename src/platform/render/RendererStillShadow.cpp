// The still casters' shadow: props, buildings, rocks and trees that have not moved for a while
// are drawn into a depth map three times the shadow map's side, at the same texel size and
// depth range, and only again when the camera's square leaves it, the sun turns or one of them
// moves or goes. Each shadow frame copies its square out and adds the casters that move.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererState.h"

namespace render {
namespace {

// The still map's side in shadow map sides (it caps at kLargestStillMap texels): room for the
// camera to walk and turn within before the still map is redrawn.
constexpr int kStillScale = 3;
constexpr int kLargestStillMap = 4096;
// A caster that has not moved in the first frames it was seen is taken to stand still.
constexpr long kStillAfterFrames = 120;
// The still map is redrawn once the casters come to rest since outnumber this share of it.
constexpr long kWaitingShare = 4;
// A caster not gathered for this many frames is forgotten.
constexpr long kForgetAfterFrames = 60;
// The sun's eye stands this far back from the square's centre; depth runs 1 to 600 metres.
constexpr float kSunBack = 300.0f;
constexpr float kSunNear = 1.0f, kSunFar = 600.0f;

}  // namespace

bool Renderer::State::Still(const StillCaster& caster) const {
  return !caster.moves && frame - caster.firstSeen >= kStillAfterFrames;
}

void Renderer::State::NoteStillCasters() {
  const bool placed = stillOn && stillFresh;
  const Frustum stillSunView = Frustum::FromMatrix(placed ? StillViewProj() : glm::mat4(1.0f));
  long drawnSeen = 0, waiting = 0;
  for (Item& item : items) {
    item.inStillMap = false;
    if (item.viewModel || !item.renderer->castShadows) continue;
    const Mesh* mesh = item.renderer->mesh.get();
    const StillCaster now{item.model, mesh, mesh->version, frame, frame, false, false};
    StillCaster& caster = stillCasters.try_emplace(item.renderer, now).first->second;
    caster.seen = frame;
    if (caster.model != item.model || caster.mesh != mesh || caster.meshVersion != mesh->version) {
      if (caster.drawn) stillFresh = false;
      caster = now;
      // Once it has moved it may move again: it is drawn with the movers from then on.
      caster.moves = true;
    }
    if (caster.drawn) {
      ++drawnSeen;
      item.inStillMap = true;
    } else if (placed && Still(caster) && stillSunView.Intersects(item.bounds)) {
      ++waiting;
    }
  }
  if (drawnSeen != stillDrawnCount) stillFresh = false;  // a drawn caster went or stopped casting
  // Casters that came to rest since the still map was drawn are drawn each shadow frame until
  // it is drawn again: once they are many, that is now.
  if (waiting > stillDrawnCount / kWaitingShare) stillFresh = false;
}

void Renderer::State::PlaceShadowWindow(const glm::vec3& centre, float halfSide, float texelWorld) {
  const int size = shadowMap.size();
  const int stillSize = std::min(size * kStillScale, kLargestStillMap);
  if (stillMap.size() != stillSize) {
    stillFresh = false;
    stillOn = stillSize != stillRefusedSize && stillMap.Resize(stillSize);
    if (!stillOn) stillRefusedSize = stillSize;
  }
  if (toSun != stillToSun || texelWorld != stillTexelWorld) stillFresh = false;
  auto place = [&] {
    const glm::vec2 middle(stillView * glm::vec4(centre, 1.0f));
    const glm::vec2 low = glm::round((middle - halfSide - stillCorner) / texelWorld);
    shadowWindow = glm::ivec2(low);
    return glm::all(glm::greaterThanEqual(shadowWindow, glm::ivec2(0))) &&
           glm::all(glm::lessThanEqual(shadowWindow + size, glm::ivec2(stillSize)));
  };
  if (!stillFresh || !place()) {
    // Move the sun's view to this square, its corner on whole texels from the world's origin so
    // that shadows' edges stand still while the camera moves.
    stillFresh = false;
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    stillView = glm::lookAt(centre + toSun * kSunBack, centre, up);
    stillToSun = toSun;
    stillTexelWorld = texelWorld;
    const glm::vec2 origin(stillView * glm::vec4(0, 0, 0, 1));
    const float half = texelWorld * static_cast<float>(stillSize) * 0.5f;
    stillCorner = origin + glm::round((glm::vec2(-half) - origin) / texelWorld) * texelWorld;
    place();
  }
  const glm::vec2 low = stillCorner + glm::vec2(shadowWindow) * texelWorld;
  const float side = texelWorld * static_cast<float>(size);
  lightViewProj = glm::ortho(low.x, low.x + side, low.y, low.y + side, kSunNear, kSunFar) * stillView;
}

glm::mat4 Renderer::State::StillViewProj() const {
  const float side = stillTexelWorld * static_cast<float>(stillMap.size());
  return glm::ortho(stillCorner.x, stillCorner.x + side, stillCorner.y, stillCorner.y + side, kSunNear,
                    kSunFar) *
         stillView;
}

bool Renderer::State::CopyStillShadow(FrameStats& stats) {
  if (!stillOn) {
    for (Item& item : items) item.inStillMap = false;
    return false;
  }
  if (!stillFresh) DrawStillMap(stats);
  const int size = shadowMap.size();
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, stillMap.framebuffer());
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap.framebuffer());
  gl::BlitFramebuffer(shadowWindow.x, shadowWindow.y, shadowWindow.x + size, shadowWindow.y + size, 0, 0,
                      size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  return true;
}

void Renderer::State::DrawStillMap(FrameStats& stats) {
  const glm::mat4 viewProj = StillViewProj();
  const Frustum sunView = Frustum::FromMatrix(viewProj);
  for (auto& entry : stillCasters) entry.second.drawn = false;
  stillDrawnCount = 0;
  queue.clear();
  for (Item& item : items) {
    item.inStillMap = false;
    if (item.viewModel || !item.renderer->castShadows) continue;
    const auto found = stillCasters.find(item.renderer);
    if (found == stillCasters.end() || !Still(found->second) || !sunView.Intersects(item.bounds)) continue;
    found->second.drawn = true;
    item.inStillMap = true;
    ++stillDrawnCount;
    // Seen from anywhere in the square until it is redrawn: the full mesh (as its positions-only
    // twin when it has one), never its stand-in.
    item.mesh = &ShadowCasterOf(item.renderer->mesh);
    queue.push_back(&item);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, stillMap.framebuffer());
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  DrawCasters(stillMap.framebuffer(), stillMap.size(), viewProj, stats);
  stillFresh = true;
}

void Renderer::State::ForgetGoneCasters() {
  std::erase_if(stillCasters,
                [this](const auto& entry) { return frame - entry.second.seen > kForgetAfterFrames; });
}

}  // namespace render
