#pragma once
// The real steelfield binary run as its own process, as a player's shell would, and the files it
// leaves read back whole.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

/// Runs the game with `arguments`; `environment` ("NAME=value ...") is set for it alone.
inline RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
  const std::string prefix = environment.empty() ? "" : "env " + environment + " ";
  const std::string command = prefix + STEELFIELD_BINARY + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

/// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
