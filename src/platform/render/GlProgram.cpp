/*
 * Builds a GL program from two source bodies and sets its uniforms by name. The constructor
 * compiles both stages, links them and leaves id_ at 0 if any step fails, which is what valid()
 * tests. The Set overloads write to whichever program is bound, so Use has to come first. The
 * context must be current from construction through destruction.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/engine/Debug.h"

namespace render {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source, bool es, const char* defines) {
  // One body for both APIs: only the version line and default precision differ.
  const char* header = es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                          : "#version 330 core\n";
  // GLSL wants #version ahead of any other code, and the defines must precede the body whose #if
  // lines test them.
  const char* parts[3] = {header, defines, source};
  GLuint shader = gl::CreateShader(kind);
  gl::ShaderSource(shader, 3, parts, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so log.data() is still a terminated string when the driver reports
    // length 0.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    gl::GetShaderInfoLog(shader, length, nullptr, log.data());
    engine::Debug::LogError(std::string("Shader ") + name + " does not compile: " + log.data());
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource, bool es,
                     const char* defines) {
  // Both stages compile even if the first fails, so one run logs the errors of both.
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, es, defines);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, es, defines);
  if (vs && fs) {
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vs);
    gl::AttachShader(id_, fs);
    gl::LinkProgram(id_);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl::GetProgramInfoLog(id_, sizeof(log), nullptr, log);
      engine::Debug::LogError(std::string("Shader ") + name + " does not link: " + log);
      gl::DeleteProgram(id_);
      id_ = 0;
    }
  }
  // A shader still attached is only marked here; GL frees it along with the program.
  if (vs) gl::DeleteShader(vs);
  if (fs) gl::DeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (id_) gl::DeleteProgram(id_);
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // An unknown name gives -1, which is cached too; glUniform calls silently ignore that location.
  const GLint location = gl::GetUniformLocation(id_, name);
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, int v) { gl::Uniform1i(Location(name), v); }
void GlProgram::Set(const char* name, float v) { gl::Uniform1f(Location(name), v); }
void GlProgram::Set(const char* name, const glm::vec2& v) { gl::Uniform2f(Location(name), v.x, v.y); }
void GlProgram::Set(const char* name, const glm::vec3& v) { gl::Uniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, const glm::vec4& v) {
  gl::Uniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* name, const glm::mat3& m) {
  gl::UniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const glm::mat4& m) {
  gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace render
