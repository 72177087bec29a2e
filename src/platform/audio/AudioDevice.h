#pragma once
// The sound device, on OpenAL Soft: music, interface sounds and the sounds in space all go through
// it. The app opens it once at start-up. Where there is no output (no sound card, or
// SDL_AUDIODRIVER=dummy asking for silence) it opens a loopback device instead, which mixes only
// when asked, so the game runs the same and stays silent; tests open one themselves and Render
// what a player would hear. Without any device every audio source still keeps its whole state.
//
//   AudioDevice::OpenLoopback();
//   ... play sources, run a frame so they reach the device ...
//   std::vector<float> heard = AudioDevice::Render(4410);  // 0.1 s: left, right, left, ...
#include <vector>

namespace audio {

/// Headphone mode: HRTF filtering, which places sounds all round the head (in front or behind,
/// above or below) in headphones but colours them on speakers. Auto leaves it to OpenAL Soft,
/// which turns it on for headphones it recognises.
enum class Headphones { Auto, On, Off };

class AudioDevice {
 public:
  /// Opens the default output, or a loopback device without one; false (with a log line) when
  /// neither opens. Opening twice is harmless.
  static bool Open();
  /// Opens a loopback device, mixing stereo at kLoopbackFrequency, or keeps the device that is
  /// open; false when OpenAL has none.
  static bool OpenLoopback();
  /// Silences everything and lets the device go; safe when it was never opened.
  static void Close();
  static bool isOpen();
  static bool isLoopback();

  /// Applied at once to an open device and kept for the next one. Default Auto.
  static void SetHeadphones(Headphones mode);
  /// HRTF is filtering what the device plays now.
  static bool hrtf();

  /// The next `frames` of the mix on a loopback device, stereo interleaved (left first), -1 to 1;
  /// empty without a loopback device.
  static std::vector<float> Render(int frames);

  /// Voices that can sound at once; further sounds keep their state but are not heard.
  static constexpr int kChannels = 64;
  /// Hz; a rate OpenAL Soft has HRTF data for.
  static constexpr int kLoopbackFrequency = 44100;
};

}  // namespace audio
