#pragma once
// StudentColourChoice: what the colour sheet offers one student: the slot it has now, the
// slots other students have (with their names, so a greyed swatch says whose it is), the free
// slots, and of those the one most distinct from the taken colours.
//
// A student's slot is its stored index, else its position in the shown list (0 when it is not
// in it); slots are taken modulo the palette's six.
//
// Lifetime: a plain value. Threading: UI loop only (reads the notifier).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/parent/children.h"
#include "lib/ui_common/student_color_changed_notifier.h"

namespace plannora {

struct StudentColourChoice {
  int current = 0;
  std::map<int, std::string> taken;  // slot -> the other student's display name
  std::vector<int> candidates;
  std::optional<int> mostDistinct;
  bool operator==(const StudentColourChoice&) const = default;
};

StudentColourChoice studentColourChoice(const std::string& studentId, const std::vector<Children>& shown,
                                        const StudentColorChangedNotifier& colours);

// The slot a student is drawn with in a list (stored index, else position, modulo 6).
int studentColourSlot(const std::string& studentId, const std::vector<Children>& shown,
                      const StudentColorChangedNotifier& colours);

}  // namespace plannora
