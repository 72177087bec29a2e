#include "front_end/Publisher.h"

namespace front_end {

// The publishers' hosts are build settings of the game, kept here in one place.
std::string_view PublisherSite(Publisher publisher) {
  switch (publisher) {
    case Publisher::Velmora:
      return "https://www.velmora-games.example";
    case Publisher::Tarnwick:
      return "https://www.tarnwick-studios.example";
    case Publisher::Brisola:
      return "https://www.brisola.example";
    case Publisher::Quenlow:
      return "https://www.quenlow-mobile.example";
    case Publisher::None:
    case Publisher::Dravenly:
      break;
  }
  return {};
}

}  // namespace front_end
