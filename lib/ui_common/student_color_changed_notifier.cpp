/*
 * Keeps one integer per student in the preferences and tells listeners after a change. Reads go to
 * the store each time, with no copy held here, and resolveIndexFor falls back to the list when
 * storedIndexFor finds nothing usable.
 */
#include "lib/ui_common/student_color_changed_notifier.h"

#include <algorithm>
#include <cstdint>

#include "platform/device/preferences_store.h"

namespace plannora {

namespace {
std::string colorKey(const std::string& studentId) { return "__student_color_index_" + studentId + "__"; }
}  // namespace

StudentColorChangedNotifier::StudentColorChangedNotifier(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<int> StudentColorChangedNotifier::storedIndexFor(const std::string& studentId) const {
  if (!preferences_) return std::nullopt;
  auto stored = preferences_->getInt(colorKey(studentId));
  // Checked before narrowing to int: a negative value or one above INT32_MAX counts as not stored.
  if (!stored || *stored < 0 || *stored > INT32_MAX) return std::nullopt;
  return static_cast<int>(*stored);
}

int StudentColorChangedNotifier::resolveIndexFor(const std::string& studentId,
                                                 const std::vector<std::string>& studentIds) const {
  // A stored index is not limited by the list: with three students a stored 7 is returned as 7.
  if (auto stored = storedIndexFor(studentId)) return *stored;
  auto it = std::find(studentIds.begin(), studentIds.end(), studentId);
  return it == studentIds.end() ? 0 : static_cast<int>(it - studentIds.begin());
}

void StudentColorChangedNotifier::setIndex(const std::string& studentId, int index) {
  if (preferences_) (void)preferences_->setInt(colorKey(studentId), index);
  // Notifies even when there is no store or the index is unchanged.
  notifyListeners();
}

}  // namespace plannora
