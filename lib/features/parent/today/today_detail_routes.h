#pragma once
// Where a tap on a "needs you" item of the Today tab leads: the detail page of its kind under
// the Today branch, with the detail record the page shows (task, exam, activity or class).
// Other kinds lead nowhere.
//
// Threading: pure functions (a class's status reads the clock).
#include <any>
#include <optional>
#include <string>

#include "lib/features/parent/today/today_page_state.h"

namespace plannora {

struct TodayDetailRoute {
  std::string location;
  std::any extra;  // TaskDetailsData, ExamDetailsData, XtraDetailsData or ClassDetailsData
};

// By the entity type upper-cased: "TASK", "EXAM", "EXTRA"/"XTRA", "CLASS"; none otherwise.
std::optional<TodayDetailRoute> todayDetailRoute(const NeedsYouItemData& item);

}  // namespace plannora
