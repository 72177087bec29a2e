/*
 * Turns JSON into text and back, and copies single members onto existing fields. The ReadMember
 * overloads share one pattern: look the member up, check its type, and assign only when it fits,
 * so a field keeps its default otherwise.
 */
#include "platform/storage/Json.h"

#include <limits>

namespace storage {
namespace {

// A value that is not an object has no members, so reads from it report Absent. The pointer refers
// into `object`.
const Json* Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string ToPrettyJson(const Json& value) {
  // Invalid UTF-8 in a string is written as U+FFFD rather than thrown at the caller.
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value; the valid text "null" does not.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

MemberRead ReadMember(const Json& object, std::string_view name, std::int32_t& field) {
  const Json* member = Member(object, name);
  if (member == nullptr) return MemberRead::Absent;
  // Tested first because is_number_integer is also true for unsigned values, and a huge one would
  // wrap negative as int64. 2147483647 fits; 2147483648 is WrongType.
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return MemberRead::WrongType;
    field = static_cast<std::int32_t>(value);
    return MemberRead::Read;
  }
  if (member->is_number_integer()) {
    const auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return MemberRead::WrongType;
    }
    field = static_cast<std::int32_t>(value);
    return MemberRead::Read;
  }
  // Floats end here too, even whole ones such as 3.0.
  return MemberRead::WrongType;
}

MemberRead ReadMember(const Json& object, std::string_view name, bool& field) {
  const Json* member = Member(object, name);
  if (member == nullptr) return MemberRead::Absent;
  if (!member->is_boolean()) return MemberRead::WrongType;
  field = member->get<bool>();
  return MemberRead::Read;
}

MemberRead ReadMember(const Json& object, std::string_view name, std::string& field) {
  const Json* member = Member(object, name);
  if (member == nullptr) return MemberRead::Absent;
  if (!member->is_string()) return MemberRead::WrongType;
  field = member->get<std::string>();
  return MemberRead::Read;
}

}  // namespace storage
