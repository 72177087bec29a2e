#pragma once
// Internal to the renderer: a linked shader program and its uniform locations.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "platform/render/GlApi.h"

namespace render {

class GlProgram {
 public:
  /// Compiles and links, with `defines` ("#define X 1\n" lines) ahead of both sources; `valid()`
  /// is false (with the compiler's log) on failure.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource, bool es,
            const char* defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  void Use() const { gl::UseProgram(id_); }

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat3& m);
  void Set(const char* name, const glm::mat4& m);

 private:
  GLint Location(const char* name);

  GLuint id_ = 0;
  // Keyed by the address of the literal; a miss only costs one lookup in the driver.
  std::unordered_map<const char*, GLint> locations_;
};

// The programs the renderer draws with; sources in GlShaders.cpp.
struct GlShaderSources {
  static const char* const kLitVertex;
  static const char* const kLitFragment;
  static const char* const kDepthVertex;
  static const char* const kDepthFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
  static const char* const kUiVertex;
  static const char* const kUiFragment;
};

}  // namespace render
