#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"

namespace app {

int Run(int argc, char** argv) {
  CLI::App cli{"Steelfield: fight the robots through 500 levels."};
  cli.set_version_flag("--version", std::string("steelfield ") + STEELFIELD_VERSION);
  std::string dataDir;
  bool headless = false;
  int frames = 0;
  std::uint64_t seed = 0;
  cli.add_option("--data-dir", dataDir, "Directory for the save file and preferences");
  cli.add_flag("--headless", headless, "Run without a window or sound device");
  cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", seed, "Seed of the random generator");
  CLI11_PARSE(cli, argc, argv);

  engine::Random::InitState(seed);
  (void)headless;
  engine::Engine::RunFrames(frames);
  return 0;
}

}  // namespace app
