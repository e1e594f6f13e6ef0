/*
 * Keeps the classes under review together with the positions that were edited, and notifies
 * listeners after a change. The edited marks are plain indices into the list, so a method that
 * alters the list also adjusts or clears them before it notifies; a listener thus reads a matching
 * pair. noteAccount remembers the last account id and brings the samples back when the owner
 * changes.
 */
#include "lib/features/onboarding/services/mock_schedule_store.h"

namespace plannora {

MockScheduleStore& MockScheduleStore::instance() {
  static MockScheduleStore store;
  return store;
}

std::vector<MockClass> MockScheduleStore::sampleClasses() {
  return {
      MockClass{.emoji = "📐", .name = "Mathematics", .schedule = "Mon, Wed, Fri · 9:00 AM",
                .colour = ui::Color{0xFF2196F3}, .days = {"Mon", "Wed", "Fri"}, .startTime = "9:00 AM",
                .endTime = "10:00 AM", .room = "Room 204", .teacher = "Ms. Patel"},
      MockClass{.emoji = "📖", .name = "English", .schedule = "Tue, Thu · 2:00 PM", .colour = ui::Color{0xFF7B5FC4},
                .days = {"Tue", "Thu"}, .startTime = "2:00 PM", .endTime = "3:00 PM", .room = "Room 112",
                .teacher = "Mr. Okafor"},
      MockClass{.emoji = "🧪", .name = "Chemistry", .schedule = "Tue 11 AM · Thu 1 PM",
                .colour = ui::Color{0xFF34A853}, .days = {"Tue", "Thu"}, .startTime = "11:00 AM",
                .endTime = "12:00 PM", .room = "Lab 3", .teacher = "Dr. Lindqvist"},
  };
}

void MockScheduleStore::replaceAll(std::vector<MockClass> classes) {
  classes_ = std::move(classes);
  edited_.clear();
  notifyListeners();
}

void MockScheduleStore::updateClass(std::size_t index, MockClass changed) {
  // An index past the end changes nothing and notifies nobody.
  if (index >= classes_.size()) return;
  classes_[index] = std::move(changed);
  edited_.insert(index);
  notifyListeners();
}

void MockScheduleStore::addClass(MockClass added) {
  classes_.push_back(std::move(added));
  edited_.insert(classes_.size() - 1);
  notifyListeners();
}

void MockScheduleStore::deleteClass(std::size_t index) {
  if (index >= classes_.size()) return;
  classes_.erase(classes_.begin() + static_cast<std::ptrdiff_t>(index));
  // The classes after the removed one move up a place; their edited marks move with them.
  std::set<std::size_t> moved;
  // Deleting 2 from marks {0, 2, 3} drops the 2 and turns 3 into 2, giving {0, 2}.
  for (std::size_t i : edited_)
    if (i != index) moved.insert(i > index ? i - 1 : i);
  edited_ = std::move(moved);
  notifyListeners();
}

void MockScheduleStore::noteAccount(const std::string& userId) {
  if (userId == account_) return;
  // Must be worked out before account_ is overwritten: "" to an id keeps the list, while one id to
  // another, or to "", resets it.
  const bool sameOwner = account_.empty() && !userId.empty();  // the guest became this account
  account_ = userId;
  if (!sameOwner) {
    classes_ = sampleClasses();
    edited_.clear();
    notifyListeners();
  }
}

}  // namespace plannora
