#pragma once
// How the editors read what an entry stores: its moments, stored as ISO-8601 text, and its
// picture, stored as a web address (a newly picked picture is a local file path instead).
//
// Threading: any (moments read the process-wide local zone).
#include <optional>
#include <string>

#include "platform/core/date_time.h"

namespace plannora {

// The stored moment `text` as a local moment; none when it is empty or not a moment.
std::optional<DateTime> entryLocalTime(const std::string& text);

// Whether `photo` is a picture already stored (a valid http or https address) rather than one
// the user just picked.
bool isWebAddress(const std::string& photo);

}  // namespace plannora
