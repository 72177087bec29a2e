#pragma once
// What tells the player a shot landed: a mark at the crosshair and a short sound on every hit the
// kit reports, one kind for a hit, one for a headshot and one for a kill. The marks differ in
// shape as well as colour (a thin white cross; a gold cross in a diamond; a thick red cross in a
// ring), so colour alone never carries the difference. A mark shows for a moment of real time;
// in one frame the strongest hit wins, and its sound plays once however many pellets struck.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {
class AudioSource;
}
namespace kit {
struct PlayerHit;
}

class HitMarker : public engine::Component {
 public:
  enum class Kind { None, Hit, Headshot, Kill };

  /// The three marks at the crosshair, shown one at a time.
  engine::GameObject* hitMark = nullptr;
  engine::GameObject* headshotMark = nullptr;
  engine::GameObject* killMark = nullptr;
  /// Plays the confirmations, the same wherever the hit was.
  audio::AudioSource* voice = nullptr;
  std::shared_ptr<const audio::AudioClip> hitSound;
  std::shared_ptr<const audio::AudioClip> headshotSound;
  std::shared_ptr<const audio::AudioClip> killSound;
  /// Real seconds a mark stays up; a kill's stays longer.
  float showSeconds = 0.3f;
  float killSeconds = 0.6f;

  /// The mark up now.
  Kind shown() const { return shown_; }

 protected:
  /// Takes the kit's hit reports for this scene.
  void Awake() override;
  void Update() override;

 public:
  void OnHit(const kit::PlayerHit& hit);

 private:
  void Show(Kind kind);
  Kind shown_ = Kind::None;
  float left_ = 0.0f;     // real seconds the mark has still to show
  long shownFrame_ = -1;  // the frame the mark was set
};
