/*
 * Defines the function pointers, fills them from the current context and tells ES from desktop GL.
 * Load must run before IsEs, which calls through the loaded GetString.
 */
#include "platform/render/GlApi.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/engine/Debug.h"

namespace render::gl {

#define STEELFIELD_GL_DEFINE(type, name, symbol) type name = nullptr;
STEELFIELD_GL_FUNCTIONS(STEELFIELD_GL_DEFINE)
#undef STEELFIELD_GL_DEFINE

bool Load() {
  bool ok = true;
// A missing function does not stop the loading, so one run logs every name that is absent.
#define STEELFIELD_GL_LOAD(type, name, symbol)                                   \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));                 \
  if (!(name)) {                                                                 \
    engine::Debug::LogError(std::string("OpenGL function missing: ") + #symbol); \
    ok = false;                                                                  \
  }
  STEELFIELD_GL_FUNCTIONS(STEELFIELD_GL_LOAD)
#undef STEELFIELD_GL_LOAD
  return ok;
}

bool IsEs() {
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  return version && std::strstr(version, "OpenGL ES") != nullptr;
}

}  // namespace render::gl
