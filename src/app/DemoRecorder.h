#pragma once
// Recording a demo (--record FILE): the file is made as the game starts; from the moment the
// first scene starts, the input of every frame goes into it, written out at least once a second,
// and the outcome is added at the end. Every frame loop of the app (window, headless, the bot,
// replays) runs its frames and its first scene through the functions below, so a recorded
// session and its replay take the same steps.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/DemoFile.h"
#include "app/DemoTally.h"
#include "platform/storage/StreamFile.h"

namespace app {

class DemoRecorder {
 public:
  /// Creates the demo file at `path` (emptying one that is there) and becomes the recorder the
  /// functions below feed; one at a time. `screen` is the interface's size in pixels for the
  /// session. Nothing, with the reason on stderr, when the file cannot be made.
  static std::unique_ptr<DemoRecorder> Create(const std::string& path, std::uint64_t seed, int screenWidth,
                                              int screenHeight);
  ~DemoRecorder();
  DemoRecorder(const DemoRecorder&) = delete;
  DemoRecorder& operator=(const DemoRecorder&) = delete;

  static DemoRecorder* active();

  /// Ends the demo with the session's outcome; false, with an error line, when the session never
  /// started or the file could not be written.
  bool Finish();

 private:
  friend void BeginFirstScene(int position, bool immediately);
  friend void TickFrame(float realSeconds);
  friend void PauseForFocusLoss();
  DemoRecorder(std::unique_ptr<storage::StreamFile> file, const DemoStart& start);
  void Start(int position, bool immediately);
  void Take(const input::TapEvent& event);
  /// The frame about to run takes the input since the last one; written out once a second.
  void EndFrame(float realSeconds);
  /// Appends what the writer holds to the file.
  void WriteOut();
  bool started() const { return writer_.has_value(); }

  std::unique_ptr<storage::StreamFile> file_;
  DemoStart start_;
  std::optional<DemoWriter> writer_;  // from the first scene's start
  DemoFrame pending_;                 // input since the last frame
  DemoTally tally_;
  long frames_ = 0;
  std::chrono::steady_clock::time_point lastWrite_;
  int writeError_ = 0;  // the first failed write's errno; nothing more is written after it
  bool finished_ = false;
};

/// Loads the scene at `position` (at the end of the first frame, or before it when
/// `immediately`). A demo being recorded starts here: it takes in the data directory's files and
/// the level about to be played, and seeds the random generator.
void BeginFirstScene(int position, bool immediately);
/// One engine frame of `realSeconds`, then the desktop's Escape: pauses a level in play. A quit
/// signal that came since the last frame asks the game to quit first.
void TickFrame(float realSeconds);
/// The window lost focus or went to the background: pauses a level in play.
void PauseForFocusLoss();

/// The data directory's files a demo carries, by name.
const std::vector<std::string>& DemoDataFiles();

}  // namespace app
