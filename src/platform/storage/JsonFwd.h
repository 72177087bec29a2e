#pragma once
// The game's JSON type by name only, for headers that pass it by reference without the weight of
// the whole library (storage/Json.h has the type itself and the helpers).
#include <nlohmann/json_fwd.hpp>

namespace storage {

using Json = nlohmann::ordered_json;

}  // namespace storage
