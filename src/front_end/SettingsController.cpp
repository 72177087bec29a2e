#include "front_end/SettingsController.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/kit/FpsLook.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "progress/PrefKeys.h"

namespace {
constexpr float kLowestSensitivity = 3.0f;
}

void SettingsController::Start() {
  const float stored = storage::PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount);
  // A damaged value (NaN, infinity) counts as too low and is replaced like one.
  if (!std::isfinite(stored) || stored < kLowestSensitivity)
    storage::PlayerPrefs::SetFloat(PrefKeys::kSensitivityAmount, kLowestSensitivity);
  if (sensitivity) sensitivity->SetValue(storage::PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount));
  if (sensitivity && SensitivityController) sensitivity->SetValue(SensitivityController->sensitivity);
}

void SettingsController::SensitivityValueChanged() {
  if (!sensitivity) return;
  // Without a look controller (the menu) the value is still stored for later.
  if (SensitivityController) SensitivityController->sensitivity = sensitivity->value();
  storage::PlayerPrefs::SetFloat(PrefKeys::kSensitivityAmount, sensitivity->value());
}

void SettingsController::SoundButtonPressed() {
  if (audio::AudioListener::volume != 1.0f) {
    audio::AudioListener::volume = 1.0f;
    if (Sound) Sound->sprite = SoundOn;
  } else {
    audio::AudioListener::volume = 0.0f;
    if (Sound) Sound->sprite = SoundOff;
  }
}
