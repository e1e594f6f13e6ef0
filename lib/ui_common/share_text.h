#pragma once
// shareText: opens the system share sheet (the ShareSheet in the service locator) with a text.
// A failure, a missing share sheet included, is printed to the debug log and swallowed: the
// caller never sees an error.
// Threading: UI loop only.
#include <string>

#include "platform/core/task.h"

namespace plannora {

Task<void> shareText(std::string text);

}  // namespace plannora
