#pragma once
// The sound device. The app opens it once at start-up; without one (headless runs, machines
// with no sound) every audio source still keeps its whole state, only nothing is heard.

namespace audio {

class AudioDevice {
 public:
  /// Opens the default output; false (with a log line) when there is none. Opening twice is
  /// harmless.
  static bool Open();
  /// Silences everything and lets the device go; safe when it was never opened.
  static void Close();
  static bool isOpen();

  /// Voices that can sound at once; further sounds keep their state but are not heard.
  static constexpr int kChannels = 64;
};

}  // namespace audio
