#pragma once
// What the welcome wizard sends for one class: the subject body, the class body for the
// school year's rotation, and the extra body the onboarding chat adds to every message.
//
//   CustomClassParams body = welcomeClassParams(item, "WEEK_ROTATION", {
//       .subjectId = "s1", .academicYearId = "y1", .termId = "t1", .today = DateTime::now()});
//
// A fixed year sends a "WEEKLY" series on the item's days; a week rotation a "WEEKLY_V2" series
// with one slot for the item's week ("WEEKA" when it has none); a day rotation a "ROTATIONAL"
// series with one slot per day. Times are today's date at the item's times, local, no offset.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/entries/class_params.h"
#include "lib/features/manage_subject/services/subject_params.h"
#include "lib/features/onboarding/welcome/welcome_class_item.h"
#include "platform/core/date_time.h"

namespace plannora {

struct WelcomeClassContext {
  std::string subjectId;
  std::string academicYearId;
  std::string termId;
  std::optional<DateTime> startDate;  // the school year's dates as picked
  std::optional<DateTime> endDate;
  DateTime today;
};

// {"name", "color" = "#RRGGBB", "photo" = "", "icon" = ""}.
AddSubjectParams welcomeSubjectParams(const OnboardingReviewClassItem& item);
CustomClassParams welcomeClassParams(const OnboardingReviewClassItem& item, std::string_view rotation,
                                     const WelcomeClassContext& context);
// WEEK_ROTATION: {"rotation", "num_weeks" clamped to 2..8}; DAY_ROTATION: {"rotation"};
// otherwise {"rotation": "FIXED"}.
boost::json::object welcomeChatExtraBody(std::string_view rotation, int numberOfWeeks);

}  // namespace plannora
