/*
 * Copies meshes and textures to the GPU on demand and owns the offscreen and shadow framebuffers.
 * Both caches key entries by object address and keep a weak pointer beside the key, which tells a
 * live object from a new one at a reused address and keeps nothing alive. Get compares versions
 * and uploads only on a difference; Sweep drops entries whose owner is gone. The two targets
 * rebuild all their GL objects when the size changes. Everything here, destructors included, needs
 * the GL context to be current.
 */
#include "platform/render/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/engine/Debug.h"

namespace render {
namespace {

// One interleaved vertex. Colour is packed into four bytes instead of four floats; the attribute
// setup in GlMeshCache::Get must match this layout.
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  std::uint8_t color[4];
};

std::uint8_t ToByte(float v) {
  // Clamping first keeps values outside 0 to 1 from wrapping around in the byte; 0.5 becomes 127.5
  // and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
}

constexpr GLuint kInstanceModel = 4;   // four columns, 4 to 7
constexpr GLuint kInstanceNormal = 8;  // three columns, 8 to 10

}  // namespace

// Changes the vertex array that is bound, so the mesh's own must be bound first. Base-instance
// drawing is not in GL 3.3 or ES 3, hence the byte offset: with 100-byte instances, first = 3 puts
// the model columns at 300, 316, 332 and 348, and the normal columns from 364.
void PointInstanceAttributes(GLuint buffer, int first) {
  const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(GpuInstance);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint k = 0; k < 4; ++k)
    gl::VertexAttribPointer(
        kInstanceModel + k, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(base + offsetof(GpuInstance, model) + k * sizeof(glm::vec4)));
  for (GLuint k = 0; k < 3; ++k)
    gl::VertexAttribPointer(
        kInstanceNormal + k, 3, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(base + offsetof(GpuInstance, normalMatrix) + k * sizeof(glm::vec3)));
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, gpu] : entries_) Free(gpu);
}

void GlMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) gl::DeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) gl::DeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) gl::DeleteBuffers(1, &gpu.ibo);
  gpu = GpuMesh{};
}

// The returned pointer stays good while other meshes are added, since the map does not move its
// elements, but Sweep may free what it points to.
const GpuMesh* GlMeshCache::Get(const MeshRef& mesh) {
  if (!mesh) return nullptr;
  GpuMesh& gpu = entries_[mesh.get()];
  // A different mesh at a freed one's address, or the same mesh changed: upload again.
  const bool stale = gpu.owner.lock() != mesh;
  if (!stale && gpu.version == mesh->version) return gpu.indexCount > 0 ? &gpu : nullptr;
  if (stale) Free(gpu);
  // Recorded before the checks, with a count of zero, so a rejected mesh returns early on later
  // calls and is checked again only when its version changes.
  gpu.owner = mesh;
  gpu.version = mesh->version;
  gpu.indexCount = 0;

  const size_t n = mesh->positions.size();
  // An index past the end would make the GPU read outside the vertex buffer, so one bad index
  // rejects the whole mesh.
  for (std::uint32_t index : mesh->indices)
    if (index >= n) {
      engine::Debug::LogWarning("Mesh " + mesh->name + " has an index past its vertices; not drawn");
      return nullptr;
    }
  if (mesh->indices.empty() || n == 0) return nullptr;

  std::vector<PackedVertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    PackedVertex& v = vertices[i];
    v.position = mesh->positions[i];
    // Normals, texture coordinates and colours may be missing or shorter than the positions; the
    // gaps get an upward normal, zero coordinates and white.
    v.normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
    v.uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f);
    const glm::vec4 c = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
    for (int k = 0; k < 4; ++k) v.color[k] = ToByte(c[k]);
  }
  if (!gpu.vao) {
    gl::GenVertexArrays(1, &gpu.vao);
    gl::GenBuffers(1, &gpu.vbo);
    gl::GenBuffers(1, &gpu.ibo);
  }
  gl::BindVertexArray(gpu.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers the index buffer bound while it is bound, so this must come after
  // BindVertexArray. Unbinding the array at the end keeps later index buffer bindings from
  // replacing it.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  gl::EnableVertexAttribArray(3);
  // GL_TRUE scales the bytes back, so 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  // Once per drawn copy; PointInstanceAttributes aims them before each draw.
  for (GLuint a = kInstanceModel; a < kInstanceNormal + 3; ++a) {
    gl::EnableVertexAttribArray(a);
    gl::VertexAttribDivisor(a, 1);
  }
  gl::BindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  return &gpu;
}

// Erasing hands back the next element, so the loop advances by itself only when the entry stays.
void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries_) gl::DeleteTextures(1, &entry.id);
  if (white_) gl::DeleteTextures(1, &white_);
}

void GlTextureCache::Upload(GLuint id, const Texture& t) {
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Mipmaps are built from level 0, so this follows TexImage2D. Without them the filter must be
  // plain GL_LINEAR, as GL's default expects mipmaps and would leave the texture incomplete.
  if (t.mipmaps) {
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

// Writes into existing storage, so the width and height must be those of the last full upload. For
// rows 10 up to but not including 14 of a 256-wide texture, it sends 4 rows starting at byte 10 *
// 256 * 4 = 10240.
void GlTextureCache::UploadChangedRows(GLuint id, const Texture& t) {
  // The end is clamped against the clamped start, so the row count cannot be negative.
  const int from = std::clamp(t.changedFrom, 0, t.height), to = std::clamp(t.changedTo, from, t.height);
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, from, t.width, to - from, GL_RGBA, GL_UNSIGNED_BYTE,
                    t.rgba.data() + static_cast<size_t>(from) * static_cast<size_t>(t.width) * 4);
  if (t.mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
}

// Made on first use and then shared by every request that has no usable texture.
GLuint GlTextureCache::white() {
  if (!white_) {
    Texture t;
    t.Resize(1, 1);
    t.rgba = {255, 255, 255, 255};
    t.mipmaps = false;
    gl::GenTextures(1, &white_);
    Upload(white_, t);
  }
  return white_;
}

GLuint GlTextureCache::Get(const TextureRef& texture) {
  if (!texture) return white();
  Entry& e = entries_[texture.get()];
  const bool stale = e.owner.lock() != texture;
  if (!stale && e.version == texture->version && e.id) return e.id;
  // Held a version before a few rows changed: those rows alone go up.
  const bool rowsOnly =
      !stale && e.id && texture->changedFrom < texture->changedTo && e.version == texture->changedSince;
  // Only now may the version be overwritten, since rowsOnly compared the old one.
  e.owner = texture;
  e.version = texture->version;
  // Widened before multiplying: 32768 x 32768 x 4 would overflow an int.
  const size_t expected = static_cast<size_t>(std::max(texture->width, 0)) * std::max(texture->height, 0) * 4;
  if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() != expected) {
    engine::Debug::LogWarning("Texture " + texture->name + " has no pixels or the wrong number; drawn white");
    if (e.id) gl::DeleteTextures(1, &e.id);
    e.id = 0;
    return white();
  }
  if (rowsOnly) {
    UploadChangedRows(e.id, *texture);
  } else {
    if (!e.id) gl::GenTextures(1, &e.id);
    // A stale entry keeps its GL texture, because this replaces its pixels and sets its wrap and
    // filters again.
    Upload(e.id, *texture);
  }
  texture->changedFrom = texture->changedTo = 0;  // what changed is on the GPU now
  return e.id;
}

void GlTextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      // An entry whose texture was rejected holds no id.
      if (it->second.id) gl::DeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GlRenderTarget::~GlRenderTarget() { Free(); }

void GlRenderTarget::Free() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (color_) gl::DeleteRenderbuffers(1, &color_);
  if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

// A new size may bring a new framebuffer id, so fetch framebuffer() again afterwards.
// Renderbuffers can be drawn to and blitted from, but a shader cannot sample them.
bool GlRenderTarget::Resize(int w, int h) {
  if (fbo_ && w == width_ && h == height_) return true;
  Free();
  gl::GenFramebuffers(1, &fbo_);
  gl::GenRenderbuffers(1, &color_);
  gl::GenRenderbuffers(1, &depth_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The default framebuffer is left bound, whatever was bound before; callers must bind their own
  // target again.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::Debug::LogError("Offscreen target " + std::to_string(w) + "x" + std::to_string(h) + " refused");
    // Clears the id and size, so the next Resize does not take the early return and tries again.
    Free();
    return false;
  }
  width_ = w;
  height_ = h;
  return true;
}

GlShadowMap::~GlShadowMap() { Free(); }

void GlShadowMap::Free() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (texture_) gl::DeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
}

bool GlShadowMap::Resize(int size) {
  if (fbo_ && size == size_) return true;
  Free();
  gl::GenTextures(1, &texture_);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a shader's sampler2DShadow return the result of a comparison instead of a depth. With
  // GL_LEQUAL, a reference of 0.4 against a stored 0.5 passes and gives 1, while 0.6 gives 0.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, and a draw or read buffer naming one can make the framebuffer
  // incomplete on desktop GL. This is set while the framebuffer is bound because it is part of its
  // state.
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::Debug::LogError("Shadow map of " + std::to_string(size) + " texels refused; shadows off");
    Free();
    return false;
  }
  size_ = size;
  return true;
}

}  // namespace render
