#pragma once
// Internal to the renderer: what lives on the GPU. Meshes and textures are uploaded on first
// use and again when their version changes; entries whose mesh or texture is gone are freed.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "platform/render/GlApi.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace render {

/// What the lit and depth shaders read per drawn copy of a mesh (vertex attributes 4 to 10).
struct GpuInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3x3

  static GpuInstance At(const glm::mat4& model) {
    return {model, glm::transpose(glm::inverse(glm::mat3(model)))};
  }
};

/// The per-instance vertex attributes of every mesh, pointed at `first` of the instances last
/// uploaded into `buffer`.
void PointInstanceAttributes(GLuint buffer, int first);

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> owner;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();
  /// The uploaded mesh; nullptr for an empty or malformed one (logged once).
  const GpuMesh* Get(const MeshRef& mesh);
  /// Frees entries whose mesh no longer exists.
  void Sweep();

 private:
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> entries_;
};

class GlTextureCache {
 public:
  GlTextureCache() = default;
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();
  /// The uploaded texture; the white texture for nullptr or a malformed one (logged once).
  GLuint Get(const TextureRef& texture);
  GLuint white();
  void Sweep();

 private:
  struct Entry {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Texture> owner;
  };
  static void Upload(GLuint id, const Texture& t);
  /// Only the rows `t` marks changed, onto the texture `id` already holds.
  static void UploadChangedRows(GLuint id, const Texture& t);
  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
};

/// An offscreen colour and depth target: the world drawn at a reduced resolution.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;
  ~GlRenderTarget();
  /// Makes it `w` x `h` (no work when it already is); false if the driver refuses.
  bool Resize(int w, int h);
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Free();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

/// The sun's depth map for shadows.
class GlShadowMap {
 public:
  GlShadowMap() = default;
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;
  ~GlShadowMap();
  bool Resize(int size);
  GLuint framebuffer() const { return fbo_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void Free();
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace render
