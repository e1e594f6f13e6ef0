/*
 * Turns an entry's subtasks and parent marks into plain records, and upper-cases entry kinds.
 * ofEntry only locates the nested object; fromObject does the reading.
 */
#include "lib/model/parent/parent_entry_fields.h"

#include <cctype>

#include "lib/model/core/json_fields.h"

namespace plannora {

ParentEntrySubtask ParentEntrySubtask::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "id"), model::text(obj, "title"), model::flag(obj, "completed")};
}

ParentMetadata ParentMetadata::fromObject(const boost::json::object& parentMetadata) {
  // Filled by position: note, name and email are all strings, so a swapped order would still
  // compile.
  return {model::flag(parentMetadata, "follow_up"), model::text(parentMetadata, "note"),
          model::text(parentMetadata, "name"), model::text(parentMetadata, "email")};
}

ParentMetadata ParentMetadata::ofEntry(const boost::json::object& entry) {
  return fromObject(model::objectOrEmpty(entry, "parent_metadata"));
}

std::string entryKind(std::string_view entityType) {
  std::string out(entityType);
  // std::toupper is undefined for negative values, which non-ASCII bytes can be as plain char;
  // hence the unsigned cast.
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace plannora
