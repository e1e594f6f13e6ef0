// The exam score sheet: stored texts per type, the prefill from a stored score when a type is
// chosen, the checks on Save and how the score card splits a score.
#include "lib/features/details/exam_score_rules.h"

#include <gtest/gtest.h>

namespace plannora {
namespace exam_score_rules_test {
namespace {

// The labels matter as well as the values: validateScore builds its messages from them, as in
// "Please enter your Percent".
const ScoreTypeModel kPercent{"Percent", ScoreType::percent};
const ScoreTypeModel kNumber{"Number", ScoreType::number};
const ScoreTypeModel kGrade{"Grade", ScoreType::letterGrade};
// Must equal the entry that prefillScore finds in gradeTypeList() by the label "B+".
const GradeTypeModel kBPlus{"B+", GradeEnum::bPlus};

TEST(ExamScore, TypesAndStoredTexts) {
  ASSERT_EQ(examScoreTypes().size(), 3u);
  EXPECT_EQ(examScoreTypes()[0], kPercent);
  EXPECT_EQ(examScoreTypes()[2], kGrade);
  // The wire string is not the label: "letter_grade" is stored where the sheet shows "Grade".
  EXPECT_EQ(scoreTypeFromWire("letter_grade"), kGrade);
  EXPECT_EQ(scoreTypeFromWire(""), kPercent);
  struct Row {
    ScoreType type;
    const char *grade, *score, *total, *text;
  };
  // The last row fills grade, score and total, to show that without a type none of them gets into
  // the stored text.
  const Row rows[] = {{ScoreType::percent, "", "85", "", "85"},
                      {ScoreType::number, "", "18", "20", "18/20"},
                      {ScoreType::letterGrade, "B+", "", "", "B+"},
                      {ScoreType::none, "A", "1", "2", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(scoreText(row.type, row.grade, row.score, row.total), row.text);
  }
}

TEST(ExamScore, PrefillFromTheStoredScore) {
  struct Row {
    const char* note;
    ScoreType type;
    const char* stored;
    ScorePrefill expected;
  };
  // An expected value of {} is a default ScorePrefill: both texts empty and the grade
  // noneGradeType().
  const Row rows[] = {
      {"a percentage", ScoreType::percent, "85", {"85", "", noneGradeType()}},
      {"percent over a stored grade stays empty", ScoreType::percent, "B+", {}},
      {"percent over a stored fraction stays empty", ScoreType::percent, "18/20", {}},
      {"number splits a fraction", ScoreType::number, "18/20", {"18", "20", noneGradeType()}},
      {"number over a grade stays empty", ScoreType::number, "A-", {}},
      {"number over a plain value stays empty", ScoreType::number, "85", {}},
      {"number over two slashes stays empty", ScoreType::number, "1/2/3", {}},
      {"grade selects the stored grade", ScoreType::letterGrade, "B+", {"", "", kBPlus}},
      {"grade of an unknown text selects none", ScoreType::letterGrade, "85", {}},
      {"no type shows the text", ScoreType::none, "x", {"x", "", noneGradeType()}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // Compares the whole prefill, so a row also fails when a field that should have stayed empty
    // was filled.
    EXPECT_EQ(prefillScore(row.type, row.stored), row.expected);
  }
}

TEST(ExamScore, ValidationOnSave) {
  struct Row {
    const char* note;
    // The full model and not just the enum value, because the messages contain its label.
    ScoreTypeModel type;
    GradeTypeModel grade;
    const char *score, *total, *message;
  };
  // The rows sit on both sides of each limit: 100 passes and 101 does not, a total of 18 passes
  // for a score of 18 and 15 does not. In the last row "abc" reads as 0, which is below 3.
  const Row rows[] = {
      {"no type", noneScoreType(), noneGradeType(), "1", "", "Please select score type"},
      {"grade without a grade", kGrade, noneGradeType(), "", "", "Please select letter grade"},
      {"grade with one", kGrade, kBPlus, "", "", ""},
      {"empty percentage", kPercent, noneGradeType(), "", "", "Please enter your Percent"},
      {"101 %", kPercent, noneGradeType(), "101", "", "Percentage should be less than or equal to 100"},
      {"100 %", kPercent, noneGradeType(), "100", "", ""},
      {"empty number", kNumber, noneGradeType(), "", "20", "Please enter your Number"},
      {"no total", kNumber, noneGradeType(), "18", "", "Please enter your Number"},
      {"total below the score", kNumber, noneGradeType(), "18", "15", "Total score should be greater than or equal to the score"},
      {"total equal to the score", kNumber, noneGradeType(), "18", "18", ""},
      {"an unreadable total counts as 0", kNumber, noneGradeType(), "3", "abc", "Total score should be greater than or equal to the score"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // An empty message means that the entries can be saved.
    EXPECT_EQ(validateScore(row.type, row.grade, row.score, row.total), row.message);
  }
}

TEST(ExamScore, CardDisplay) {
  // The suffix keeps its slash. The parentheses around the braced value are required, since the
  // preprocessor would otherwise split the macro's arguments at the comma inside the braces.
  EXPECT_EQ(scoreDisplay(ScoreType::number, "18/20"), (ScoreDisplay{"18", "/20"}));
  EXPECT_EQ(scoreDisplay(ScoreType::percent, "85"), (ScoreDisplay{"85", "%"}));
  EXPECT_EQ(scoreDisplay(ScoreType::letterGrade, "B+"), (ScoreDisplay{"B+", ""}));
}

}  // namespace
}  // namespace exam_score_rules_test
}  // namespace plannora
