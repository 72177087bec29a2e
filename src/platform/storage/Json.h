#pragma once
// JSON for the game's files: objects keep their members in insertion order, so a record serializes
// its fields in declaration order.
#include <cstdint>
#include <nlohmann/json.hpp>  // The JSON type itself is this service's interface.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/JsonFwd.h"

namespace storage {

/// The one pretty layout of the save file: two-space indent, one member per line. Existing files
/// are verified against digests of this exact text, so it must never change.
std::string ToPrettyJson(const Json& value);

/// Parses `text`; nothing when it is not valid JSON. Never throws.
std::optional<Json> ParseJson(std::string_view text);

/// Reading JSON onto an existing object, member by member.
enum class MemberRead {
  Absent,     ///< no such member: the field keeps its value
  Read,       ///< the field now holds the member's value
  WrongType,  ///< the member exists but does not fit the field: the field keeps its value
};

/// An integer member fits a 32-bit field only when it is an integer within its range.
MemberRead ReadMember(const Json& object, std::string_view name, std::int32_t& field);
MemberRead ReadMember(const Json& object, std::string_view name, bool& field);
MemberRead ReadMember(const Json& object, std::string_view name, std::string& field);

}  // namespace storage
