#pragma once
// The running program: which platform it runs on, and asking it to quit.

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  static RuntimePlatform platform();
  /// Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  /// Clears a quit request (tests, a new run in the same process).
  static void ResetQuit();
};

}  // namespace engine
