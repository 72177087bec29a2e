#pragma once
// Carries the number of the chosen level from the level selection into play and from level to
// level; one per process, never saved.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

class MyGameManager {
 public:
  /// The process-wide object, created on first use.
  static MyGameManager& Instance();

  bool Initialized = false;
  std::int32_t CurrentLevel = 1;  ///< level number being played or about to be played (1-500)
  std::int32_t CurrentPlayer = 1;
  std::string GameStatus;
  std::int32_t Objectives = 0;
  std::int32_t SessionStatus = 0;
  bool SessionAd = false;
  bool SmallPuzzleWin = false;
  engine::GameObject* pickedObject = nullptr;
  /// The player asked for the weapon store from a level; the next main menu opens on it (once).
  bool StoreAsked = false;

  MyGameManager(const MyGameManager&) = delete;
  MyGameManager& operator=(const MyGameManager&) = delete;

 private:
  MyGameManager() = default;
};
