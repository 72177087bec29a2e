#pragma once
// The steelfield program: reads the command line, opens the player's data, runs the scene list.

namespace app {

/// Runs the game; returns the process exit code.
int Run(int argc, char** argv);

}  // namespace app
