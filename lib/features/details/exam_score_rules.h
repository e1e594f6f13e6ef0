#pragma once
// The exam score sheet's rules: the score text a choice is stored as, the prefill of the sheet
// from a stored score, and the checks on Save.
//
//   scoreText(percent, grade, "85", "")            -> "85"
//   scoreText(number, grade, "18", "20")           -> "18/20"
//   validateScore(number, none, "18", "15")        -> "Total score should be greater than or equal to the score"
//
// Threading: any.
#include <string>

#include "lib/model/records/mode_type_model.h"

namespace plannora {

// "Percent", "Number", "Grade", in this order.
const std::vector<ScoreTypeModel>& examScoreTypes();
// The score type whose wire string is `wire` ("Percent" when none is stored or it is unknown).
ScoreTypeModel scoreTypeFromWire(const std::string& wire);

// The text a score is stored as: percent -> score; number -> score + "/" + total;
// letterGrade -> the grade's label; otherwise "".
std::string scoreText(ScoreType type, const std::string& gradeLabel, const std::string& score, const std::string& total);

// What the sheet shows for a stored score text when `type` is chosen.
struct ScorePrefill {
  std::string score;
  std::string total;
  GradeTypeModel grade = noneGradeType();
  bool operator==(const ScorePrefill&) const = default;
};
ScorePrefill prefillScore(ScoreType type, const std::string& stored);

// The first problem with the sheet's entries, or "" when it can be saved.
std::string validateScore(const ScoreTypeModel& type, const GradeTypeModel& grade, const std::string& score,
                          const std::string& total);

// How the score card shows a stored score: the large part and the smaller suffix
// ("18/20" -> "18" + "/20"; a percentage -> "85" + "%"; a grade -> "B+" + "").
struct ScoreDisplay {
  std::string main;
  std::string suffix;
  bool operator==(const ScoreDisplay&) const = default;
};
ScoreDisplay scoreDisplay(ScoreType type, const std::string& stored);

}  // namespace plannora
