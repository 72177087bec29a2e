#pragma once
// Opening a web address in the system browser.
#include <functional>
#include <string>

namespace sys {

/// True for an absolute http:// or https:// address (scheme in any case) with a host and no
/// control characters or spaces; nothing else is ever handed to the browser.
bool IsWebAddress(const std::string& url);

/// Opens `url` in the system browser when it is a web address; anything else is refused with a
/// log line. Returns whether the address was handed over.
bool OpenURL(const std::string& url);

/// Replaces the browser (headless runs and tests capture the addresses instead); an empty
/// function restores the system browser.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace sys
