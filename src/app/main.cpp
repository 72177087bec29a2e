/*
 * Logs one line and returns 0 as the exit code.
 */
#include "platform/engine/Debug.h"

int main() {
  engine::Debug::Log("Steelfield");
  return 0;
}
