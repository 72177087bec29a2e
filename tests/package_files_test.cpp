// The files installed beside the binary stay true to it: the manual page documents every option
// that `steelfield --help` lists.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string HelpText() {
  const std::string command = std::string(STEELFIELD_BINARY) + " --help 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

}  // namespace

TEST(PackageFiles, TheManualPageDocumentsEveryOption) {
  std::ifstream page(std::string(STEELFIELD_SOURCE_DIR) + "/data/steelfield.6");
  ASSERT_TRUE(page) << "data/steelfield.6";
  std::stringstream text;
  text << page.rdbuf();
  // troff writes a literal hyphen as \-.
  const std::string manual = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");

  const std::string help = HelpText();
  const std::regex option(R"(--([a-z][a-z-]*))");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  EXPECT_GE(options.size(), 10u) << help;
  for (const std::string& name : options) EXPECT_NE(manual.find(name), std::string::npos) << name;
}
