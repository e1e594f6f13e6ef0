#pragma once
// The texts of the subject list and sheet that are built from numbers and names, and the
// term that the list's kicker names.
//
//   subjectClassesLabel(usage)  the weekly class label of a row ("2–3 classes a week"), or ""
//   subjectUsageCounts(usage)   "2 classes, 1 task and 3 exams" (non-zero counts only), or ""
//   subjectCountText(n)         "1 subject" / "{n} subjects"
//   currentTermName(years, now) the name of the term covering now in the first year covering
//                               now; when no term covers it, the year's own text (its dates),
//                               so the kicker never names an empty year
//
// Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/manage_subject/services/subject_params.h"
#include "lib/model/records/academic_year_model.h"

namespace plannora {

// Icon choices of the sheet, in order; kNoSubjectIcon stands for a subject without one.
inline const std::vector<std::string> kSubjectIcons{"🧪", "📖", "📐", "⚛️", "🧬", "🌍",
                                                    "🎨", "💻", "🎵", "⚽", "🗣️", "📊"};
inline constexpr const char* kNoSubjectIcon = "📚";
inline constexpr const char* kNoSubjectColour = "#78909C";

std::string subjectClassesLabel(const std::optional<SubjectUsageModel>& usage);
std::string subjectUsageCounts(const SubjectUsageModel& usage);
std::string subjectCountText(std::size_t count);
std::string currentTermName(const std::vector<AcademicYearModel>& years, const DateTime& now);

}  // namespace plannora
