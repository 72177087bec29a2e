// Kill-message voices: short robotic phrases made by passing a buzzing pitch through vowel
// resonances (formants), with bursts of noise for the consonants.
#include <cmath>

#include "platform/audio/SynthDsp.h"
#include "platform/audio/SynthParts.h"

namespace audio::synth {
using namespace dsp;

namespace {

struct Vowel {
  float f1, f2, f3;  // formant frequencies, Hz
};
constexpr Vowel kA{800, 1200, 2500}, kE{500, 1800, 2500}, kI{300, 2300, 3000}, kO{500, 900, 2400},
    kU{350, 700, 2400};

enum class Onset { None, Plosive, Hiss };

// The pitch slides from pitchFrom to pitchTo across the vowel; seconds covers the vowel only, not
// the onset or the gap after it.
struct Syllable {
  Onset onset;
  Vowel vowel;
  float seconds;
  float pitchFrom, pitchTo;  // Hz
};

// Points at the syllables without owning them, and count must match the array's length.
struct Phrase {
  const Syllable* syllables;
  int count;
  std::uint32_t seed;
};

// Appends onset, vowel and gap for each syllable in turn. The oscillator and filters live for the
// whole phrase, so the buzz keeps its phase between syllables. Voice 1 lasts about 0.86 s: 0.60 of
// vowels, 0.15 of onsets and 0.105 of gaps.
std::vector<float> Speak(const Phrase& phrase) {
  Noise noise(phrase.seed);
  Oscillator glottis;
  Biquad formant1, formant2, formant3, hiss;
  OnePole plosiveFilter(2500.0f);
  std::vector<float> out;
  const int gap = Frames(0.035f), onsetFrames = Frames(0.05f);
  for (int s = 0; s < phrase.count; ++s) {
    const Syllable& syl = phrase.syllables[s];
    // The last syllable has no successor and glides toward itself, so its vowel holds.
    const Vowel& next = s + 1 < phrase.count ? phrase.syllables[s + 1].vowel : syl.vowel;
    if (syl.onset == Onset::Hiss) hiss.BandPass(5000.0f, 2.0f);
    for (int i = 0; i < onsetFrames && syl.onset != Onset::None; ++i) {
      const float t = TimeOf(i), n = noise.Next();
      // A hiss swells and fades to zero over its 0.05 s; a plosive starts at full level and dies
      // away.
      out.push_back(syl.onset == Onset::Hiss ? 0.6f * hiss.Process(n) * std::sin(kPi * t / 0.05f)
                                             : 0.8f * plosiveFilter.HighPass(n) * Decay(t, 90.0f));
    }
    const int frames = Frames(syl.seconds);
    for (int i = 0; i < frames; ++i) {
      const float x = float(i) / float(frames);
      // At x = 0.875 the glide is 0.5: from kA to kU, f1 is then 575 Hz and f2 is 950 Hz. The
      // third formant stays put.
      const float glide = x < 0.75f ? 0.0f : (x - 0.75f) / 0.25f;  // drift toward the next vowel
      formant1.BandPass(syl.vowel.f1 + (next.f1 - syl.vowel.f1) * glide, 8.0f);
      formant2.BandPass(syl.vowel.f2 + (next.f2 - syl.vowel.f2) * glide, 10.0f);
      formant3.BandPass(syl.vowel.f3, 12.0f);
      const float source = glottis.Saw(Sweep(syl.pitchFrom, syl.pitchTo, x)) + 0.05f * noise.Next();
      // Rises over the first 8% of the vowel and falls over the last 20%, so it meets the gap in
      // silence.
      const float envelope = std::fmin(1.0f, x / 0.08f) * std::fmin(1.0f, (1.0f - x) / 0.2f);
      out.push_back(envelope * (formant1.Process(source) + 0.7f * formant2.Process(source) +
                                0.3f * formant3.Process(source)));
    }
    out.insert(out.end(), std::size_t(gap), 0.0f);
  }
  Normalize(out, 0.85f);
  return out;
}

constexpr Syllable kVoice1[] = {
    {Onset::Plosive, kA, 0.16f, 140, 150},
    {Onset::Plosive, kU, 0.14f, 150, 140},
    {Onset::Plosive, kI, 0.30f, 155, 115},
};
constexpr Syllable kVoice2[] = {
    {Onset::Plosive, kI, 0.12f, 180, 190},
    {Onset::Plosive, kE, 0.12f, 190, 200},
    {Onset::Hiss, kA, 0.14f, 200, 185},
    {Onset::Plosive, kI, 0.32f, 210, 160},
};
constexpr Syllable kVoice3[] = {
    {Onset::None, kO, 0.22f, 95, 100},
    {Onset::Hiss, kO, 0.18f, 100, 105},
    {Onset::Plosive, kA, 0.45f, 110, 150},  // rises: a shout
};

}  // namespace

std::vector<float> KillVoice(int which) {
  switch (which) {
    case 1:
      return Speak({kVoice1, 3, 1401});
    case 2:
      return Speak({kVoice2, 4, 1402});
    default:
      // Any number other than 1 or 2 gets the third voice.
      return Speak({kVoice3, 3, 1403});
  }
}

}  // namespace audio::synth
