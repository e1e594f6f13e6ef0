#pragma once
// Duration: a span of time in microseconds, the resolution of every clock, timer and DateTime.
#include <chrono>

namespace plannora {

using Duration = std::chrono::microseconds;

}  // namespace plannora
