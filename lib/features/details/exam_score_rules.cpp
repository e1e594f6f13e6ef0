/*
 * Converts between the entries of a score sheet and the single text a score is stored as, and
 * splits that text for display. For a number, scoreText and prefillScore are inverses: "18" and
 * "20" become "18/20" and come apart again. scoreText checks nothing itself, so validateScore has
 * to pass before its result is stored.
 */
#include "lib/features/details/exam_score_rules.h"

#include <cstdlib>
#include <regex>

namespace plannora {

namespace {

bool onlyLettersAndSigns(const std::string& text) {
  // Needs at least one character, so empty text does not match; "B+" and "A-" do, "85" does not.
  static const std::regex pattern("^[a-zA-Z+\\-]+$");
  return std::regex_match(text, pattern);
}

// A number as the sheet reads it: text that does not parse counts as 0.
double parsedOrZero(const std::string& text) {
  // strtod leaves `end` at the start when it reads no number; a leading number is enough, so
  // "12abc" gives 12.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? 0 : value;
}

}  // namespace

const std::vector<ScoreTypeModel>& examScoreTypes() {
  // Entry 0 is the fallback of scoreTypeFromWire, so the order matters beyond display.
  static const std::vector<ScoreTypeModel> list{
      {"Percent", ScoreType::percent}, {"Number", ScoreType::number}, {"Grade", ScoreType::letterGrade}};
  return list;
}

ScoreTypeModel scoreTypeFromWire(const std::string& wire) {
  for (const auto& t : examScoreTypes())
    if (wireString(t.value) == wire) return t;
  return examScoreTypes()[0];
}

std::string scoreText(ScoreType type, const std::string& gradeLabel, const std::string& score, const std::string& total) {
  switch (type) {
    case ScoreType::percent: return score;
    case ScoreType::number: return score + "/" + total;
    case ScoreType::letterGrade: return gradeLabel;
    case ScoreType::none: break;
  }
  return "";
}

ScorePrefill prefillScore(ScoreType type, const std::string& stored) {
  ScorePrefill out;
  switch (type) {
    case ScoreType::percent:
      if (!onlyLettersAndSigns(stored) && stored.find('/') == std::string::npos) out.score = stored;
      break;
    case ScoreType::number: {
      if (onlyLettersAndSigns(stored)) break;
      const auto slash = stored.find('/');
      // Exactly one slash is required: "18/20" splits at index 2, while "1/2/3" leaves both fields
      // empty.
      if (slash != std::string::npos && stored.find('/', slash + 1) == std::string::npos) {
        out.score = stored.substr(0, slash);
        out.total = stored.substr(slash + 1);
      }
      break;
    }
    case ScoreType::letterGrade:
      for (const auto& g : gradeTypeList())
        if (g.label == stored) out.grade = g;
      break;
    case ScoreType::none: out.score = stored; break;
  }
  return out;
}

std::string validateScore(const ScoreTypeModel& type, const GradeTypeModel& grade, const std::string& score,
                          const std::string& total) {
  if (type.value == ScoreType::none) return "Please select score type";
  // Returns for every grade, so score and total are not looked at.
  if (type.value == ScoreType::letterGrade) return grade.value == GradeEnum::none ? "Please select letter grade" : "";
  if (score.empty()) return "Please enter your " + type.label;
  if (type.value == ScoreType::percent && parsedOrZero(score) > 100) return "Percentage should be less than or equal to 100";
  if (type.value == ScoreType::number) {
    if (total.empty()) return "Please enter your " + type.label;
    if (parsedOrZero(total) < parsedOrZero(score)) return "Total score should be greater than or equal to the score";
  }
  return "";
}

ScoreDisplay scoreDisplay(ScoreType type, const std::string& stored) {
  // Tested before the type, so a stored fraction gets no "%" even under percent.
  if (const auto slash = stored.find('/'); slash != std::string::npos)
    return {stored.substr(0, slash), stored.substr(slash)};
  if (type == ScoreType::percent) return {stored, "%"};
  return {stored, ""};
}

}  // namespace plannora
