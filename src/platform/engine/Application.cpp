/*
 * Reports the platform chosen at compile time and keeps one quit flag for the whole process. The
 * flag stays set until it is reset.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Debug.h"

namespace engine {
namespace {
bool g_quit = false;
}

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::Quit() {
  // Repeated requests log only once.
  if (!g_quit) Debug::Log("Quitting");
  g_quit = true;
}

bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine
