#pragma once
// StudentColorChangedNotifier: the colour index chosen for each linked student of a parent,
// kept in the preferences under "__student_color_index_<childId>__"; every change notifies, so
// every open page repaints the student's colour.
//
// Lifetime: registered by the parent portal's dependency scope and removed with it; holds the
// preferences store. Threading: UI loop only.
//
//   StudentColorChangedNotifier colours(preferences);
//   colours.setIndex(childId, 3);
//   int index = colours.resolveIndexFor(childId, childIds);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/change_notifier.h"

namespace plannora {

class PreferencesStore;

class StudentColorChangedNotifier : public ChangeNotifier {
 public:
  explicit StudentColorChangedNotifier(std::shared_ptr<PreferencesStore> preferences);

  std::optional<int> storedIndexFor(const std::string& studentId) const;
  // The stored index, else the student's position in the list, else 0.
  int resolveIndexFor(const std::string& studentId, const std::vector<std::string>& studentIds) const;
  void setIndex(const std::string& studentId, int index);

 private:
  std::shared_ptr<PreferencesStore> preferences_;
};

}  // namespace plannora
