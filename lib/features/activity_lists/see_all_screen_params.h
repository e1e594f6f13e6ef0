#pragma once
// SeeAllScreenParams: what a list hands its see-all page as the route's extra object: the
// entries of one group, the group's title and the title of the list screen that opened it.
//
//   router.push("/activities-screen/exam-screen/see-all-screen",
//               SeeAllScreenParams{.items = group, .groupTitle = "This Week", .screenTitle = "Exams"});
//
// Lifetime: a plain value. Threading: any.
#include <string>
#include <vector>

#include "lib/model/records/schedule_item.h"

namespace plannora {

struct SeeAllScreenParams {
  std::vector<ScheduleItem> items;
  std::string groupTitle;
  std::string screenTitle;
  bool operator==(const SeeAllScreenParams&) const = default;
};

}  // namespace plannora
