#pragma once
// MockScheduleStore: the classes under review during onboarding, in memory only (never written
// to disk). Before any scan it holds three sample classes. Every change notifies the listeners,
// also when the new list equals the old one, so a screen always redraws after an edit.
//
//   replaceAll(list)         the list, with no class marked as edited
//   updateClass(i, class)    class i replaced and marked as edited
//   deleteClass(i)           class i removed; the edited marks follow their classes
//   addClass(class)          class added at the end (by hand), marked as edited
//   noteAccount(userId)      the signed-in account as the app knows it now: when it differs
//                            from the account the classes were gathered for (a sign-out, or
//                            another person signing in), the store goes back to the samples, so
//                            nobody sees the classes another account scanned. A guest (no id)
//                            becoming an account keeps them: that is the same person.
//
// Lifetime: one per process (instance()); tests may build their own. Threading: UI loop only.
//
//   auto& store = MockScheduleStore::instance();
//   store.replaceAll(classesFromEntries(entries, DateTime::now()));
#include <set>
#include <string>
#include <vector>

#include "lib/features/onboarding/services/mock_class.h"
#include "platform/core/change_notifier.h"

namespace plannora {

class MockScheduleStore : public ChangeNotifier {
 public:
  MockScheduleStore() : classes_(sampleClasses()) {}
  static MockScheduleStore& instance();
  static std::vector<MockClass> sampleClasses();

  const std::vector<MockClass>& classes() const { return classes_; }
  const std::set<std::size_t>& editedIndices() const { return edited_; }

  void replaceAll(std::vector<MockClass> classes);
  void updateClass(std::size_t index, MockClass changed);
  void deleteClass(std::size_t index);
  void addClass(MockClass added);
  void noteAccount(const std::string& userId);

 private:
  std::vector<MockClass> classes_;
  std::set<std::size_t> edited_;
  std::string account_;
};

}  // namespace plannora
