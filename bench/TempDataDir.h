#pragma once
// Data directories for the benchmarks, made in the temporary directory and removed when the
// benchmark program ends (a level set up once may serve several benchmarks, so a directory
// outlives the benchmark that made it).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_data {

/// A new directory named `<prefix>-XXXXXX`; empty when none can be made.
inline std::string MakeTempDataDir(const std::string& prefix) {
  struct RemovedAtExit {
    std::vector<std::string> dirs;
    ~RemovedAtExit() {
      std::error_code ignored;
      for (const std::string& dir : dirs) std::filesystem::remove_all(dir, ignored);
    }
  };
  static RemovedAtExit made;
  std::string dir = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(dir.data())) return {};
  made.dirs.push_back(dir);
  return dir;
}

}  // namespace bench_data
