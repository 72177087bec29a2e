/*
 * Hands every caller the same object by reference.
 */
#include "progress/MyGameManager.h"

MyGameManager& MyGameManager::Instance() {
  // Initialised once, even if threads race here.
  static MyGameManager instance;
  return instance;
}
