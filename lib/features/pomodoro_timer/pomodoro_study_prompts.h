#pragma once
// The study-break prompts built into the app, one of which the timer shows when a focus
// interval ends and the prompts are switched on.
#include <string>
#include <vector>

namespace plannora {

// The built-in list, in order (read from the packaged JSON text).
const std::vector<std::string>& builtInStudyPrompts();

}  // namespace plannora
