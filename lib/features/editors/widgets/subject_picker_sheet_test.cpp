// What the task and exam forms' subject picker shows after the subject sheet closes.
#include "lib/features/editors/widgets/subject_picker_sheet.h"

#include <gtest/gtest.h>

namespace plannora {
namespace subject_picker_sheet_test {
namespace {

// The two subjects differ in id, colour and title, so a row that mixed them up would fail on the
// titles or on the chosen subject.
const SubjectModel kMaths{.id = "m1", .color = "#0000ff", .title = "Maths"};
const SubjectModel kArt{.id = "a1", .color = "#ff00ff", .title = "Art"};

TEST(SubjectPickerSheet, TheSubjectTheSheetReturnsIsChosenAndTheChoicesFollowTheAppsList) {
  // One row is one way the sheet can close. An empty `saved` stands for a cancel or a delete, and
  // only `appSubjects` tells these two apart.
  struct Case {
    const char* note;
    std::vector<SubjectModel> appSubjects;  // as the sheet left the app's list
    std::optional<SubjectModel> saved;
    CustomSubjectModel chosen;
    std::vector<std::string> titles;
    CustomSubjectModel selected;
  };
  // Keeps the id "m1" but changes title and colour, so the row using it passes only if the chosen
  // subject takes the new values instead of the ones it held before the edit.
  const SubjectModel renamed{.id = "m1", .color = "#00ff00", .title = "Further Maths"};
  const Case cases[] = {
      {"a new subject", {kMaths, kArt}, kArt, CustomSubjectModel::fromSubject(kMaths), {"Maths", "Art"},
       CustomSubjectModel::fromSubject(kArt)},
      {"a new subject the list does not hold yet", {kMaths}, kArt, CustomSubjectModel::empty, {"Maths", "Art"},
       CustomSubjectModel::fromSubject(kArt)},
      {"the chosen subject edited", {renamed, kArt}, renamed, CustomSubjectModel::fromSubject(kMaths),
       {"Further Maths", "Art"}, CustomSubjectModel{"Further Maths", "#00ff00", "m1"}},
      {"cancelled: the choice stays", {kMaths, kArt}, std::nullopt, CustomSubjectModel::fromSubject(kMaths),
       {"Maths", "Art"}, CustomSubjectModel::fromSubject(kMaths)},
      {"cancelled with nothing chosen", {kMaths}, std::nullopt, CustomSubjectModel::empty, {"Maths"},
       CustomSubjectModel::empty},
      {"the chosen subject deleted", {kArt}, std::nullopt, CustomSubjectModel::fromSubject(kMaths), {"Art"},
       CustomSubjectModel::empty},
  };
  // All rows go through the same checks. EXPECT_EQ does not stop the loop, so one failing row
  // still lets the later ones run, and the trace names the row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const SubjectPickerChoice choice = subjectChoiceAfterSheet(c.appSubjects, c.saved, c.chosen);
    std::vector<std::string> titles;
    for (const SubjectModel& s : choice.subjects) titles.push_back(s.title);
    // Order counts here: with only Maths in the app's list and Art returned, the result must be
    // Maths, then Art.
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(choice.selected, c.selected);
  }
}

}  // namespace
}  // namespace subject_picker_sheet_test
}  // namespace plannora
