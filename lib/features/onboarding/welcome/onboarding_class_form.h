#pragma once
// OnboardingClassFormFields: the wizard's class form — "CLASS NAME", "COLOUR" (six swatches),
// "DAYS" (Mon..Sun chips), "WEEK" (week rotation only: "Week A".. as many as the rotation's
// weeks, 2 to 8), "TIME" (start and end pills opening the time picker) and the optional
// teacher. The page that shows it keeps the values (OnboardingClassFormValues) and the two
// text controllers, and builds the item from them.
//
//   OnboardingClassFormFields{.values = values_, .mode = mode, .weeks = 2,
//                             .name = &name_, .teacher = &teacher_, .onChanged = update};
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "lib/features/onboarding/welcome/welcome_class_item.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

struct OnboardingClassFormValues {
  ui::Color color{0xFF3B82F6};
  std::set<std::string> days;
  std::optional<std::string> week;
  ui::TimeOfDay start{9, 30};
  ui::TimeOfDay end{10, 30};
  bool operator==(const OnboardingClassFormValues&) const = default;
};

// None when the trimmed name is empty, no day is chosen, or (week rotation) no week is;
// otherwise the item with the days in week order and the week only in week-rotation mode.
std::optional<OnboardingReviewClassItem> buildOnboardingClassItem(const std::string& name, const std::string& teacher,
                                                                  const OnboardingClassFormValues& values,
                                                                  OnboardingClassRotationMode mode);

struct OnboardingClassFormFields {
  ui::Key key;
  OnboardingClassFormValues values;
  OnboardingClassRotationMode mode = OnboardingClassRotationMode::fixed;
  int weeks = 2;
  ui::TextEditingController* name = nullptr;
  ui::TextEditingController* teacher = nullptr;
  std::function<void(OnboardingClassFormValues)> onChanged;
  // Opens the time picker for the start (true) or the end; the page owns the dialog's task.
  std::function<void(bool start)> onPickTime;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
