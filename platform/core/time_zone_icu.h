#pragma once
// The local zone as an ICU object, for code in platform/core that formats with ICU.
#include <memory>

#include <unicode/timezone.h>

namespace plannora::tz {
// A shared, never-mutated snapshot of the current local zone.
std::shared_ptr<const icu::TimeZone> localZone();
}  // namespace plannora::tz
