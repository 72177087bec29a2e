#pragma once
// The publishers whose privacy policy and terms of use the consent dialog links to, and where
// their sites are.
#include <cstdint>
#include <string_view>

enum class Publisher : std::int32_t {
  None = 0,
  Velmora = 1,
  Tarnwick = 2,
  Brisola = 3,
  Quenlow = 4,
  Dravenly = 5,
};

namespace front_end {

/// The site of `publisher` ("https://" and the host, no trailing slash), or empty for a
/// publisher whose links come from the scene.
std::string_view PublisherSite(Publisher publisher);

}  // namespace front_end
