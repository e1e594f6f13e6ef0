/*
 * Reads stored entry texts, answering nullopt or false for unusable ones.
 */
#include "lib/features/editors/editor_stored_values.h"

#include "lib/model/rules/validation_utils.h"

namespace plannora {

std::optional<DateTime> entryLocalTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto parsed = DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

bool isWebAddress(const std::string& photo) {
  // The scheme test comes first, so a local path such as /tmp/a.jpg never reaches the validator.
  return (photo.starts_with("http://") || photo.starts_with("https://")) && URLValidationUtil::validate(photo);
}

}  // namespace plannora
