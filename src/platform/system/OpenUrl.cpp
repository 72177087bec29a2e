/*
 * Checks that an address is http or https and passes it to a replaceable opener, by default SDL's.
 * OpenURL asks IsWebAddress first, so an opener set through SetUrlOpener receives only addresses
 * that passed.
 */
#include "platform/system/OpenUrl.h"

#include <SDL.h>  // Required for: SDL_OpenURL (starts the browser without a shell)

#include <algorithm>
#include <cctype>

#include "platform/engine/Debug.h"

namespace sys {
namespace {

constexpr std::size_t kMaxLength = 4096;

// A function-local static is built on first use, so SetUrlOpener works even during static
// initialisation.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

// Only `text` is lowered, so `prefix` must be in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

bool SystemBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Debug::LogError("Could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  if (url.size() > kMaxLength) return false;
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and fail
  // the test.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  const bool hasHost = url.size() > schemeLength && url[schemeLength] != '/';
  return clean && hasHost;
}

bool OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Debug::LogWarning("Refusing to open an address that is not http or https");
    return false;
  }
  engine::Debug::Log("Opening " + url);
  return Opener() ? Opener()(url) : SystemBrowser(url);
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace sys
