#pragma once
// A parent's follow-ups: entries of a linked student that the parent marked to check on. One
// row per parent and occurrence; an entry stops being open once it is completed or deleted, or
// once the student is no longer linked to the parent.
//
// Threading: the functions run inside the caller's request.
#include <cstdint>
#include <string>

namespace plannora {

class Database;

// How many of the parent's follow-ups are open (0 for anyone who marked none).
std::int64_t openFollowUpCount(Database& db, const std::string& parentId);

}  // namespace plannora
