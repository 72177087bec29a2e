#pragma once
// Recording a demo (--record FILE): from the moment the first scene starts, the input of every
// frame goes into the demo; at the end it is written whole. Every frame loop of the app (window,
// headless, the bot, replays) runs its frames and its first scene through the functions below,
// so a recorded session and its replay take the same steps.
#include <cstdint>
#include <string>

#include "app/DemoFile.h"
#include "app/DemoTally.h"

namespace app {

class DemoRecorder {
 public:
  /// Becomes the recorder the functions below feed; one at a time. `screen` is the interface's
  /// size in pixels for the session.
  DemoRecorder(std::uint64_t seed, int screenWidth, int screenHeight);
  ~DemoRecorder();
  DemoRecorder(const DemoRecorder&) = delete;
  DemoRecorder& operator=(const DemoRecorder&) = delete;

  static DemoRecorder* active();

  /// Writes the demo to `path` (replacing it whole); false, with an error line, when the session
  /// never started or the file could not be written.
  bool Save(const std::string& path) const;

 private:
  friend void BeginFirstScene(int position, bool immediately);
  friend void TickFrame(float realSeconds);
  friend void PauseForFocusLoss();
  void Start(int position, bool immediately);
  void Take(const input::TapEvent& event);

  Demo demo_;
  DemoFrame pending_;  // input since the last frame
  DemoTally tally_;
  bool started_ = false;
};

/// Loads the scene at `position` (at the end of the first frame, or before it when
/// `immediately`). A demo being recorded starts here: it takes in the data directory's files and
/// the level about to be played, and seeds the random generator.
void BeginFirstScene(int position, bool immediately);
/// One engine frame of `realSeconds`, then the desktop's Escape: pauses a level in play.
void TickFrame(float realSeconds);
/// The window lost focus or went to the background: pauses a level in play.
void PauseForFocusLoss();

/// The data directory's files a demo carries, by name.
const std::vector<std::string>& DemoDataFiles();

}  // namespace app
