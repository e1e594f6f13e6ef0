#pragma once
// ScoreBottomSheetViewV2: the exam score sheet. "Exam Score" and "Save"; "Score Type" with
// Percent, Number and Grade; for Grade the grade chips, otherwise the score field (and for
// Number "Total Scores"). It opens prefilled from the stored score and type and prefills again
// whenever the type changes. Save checks the entries (the first problem shows under the
// fields), then hands type, grade label, score and total to onSave and closes the sheet.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/model/records/mode_type_model.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class ScoreBottomSheetViewV2State;

struct ScoreBottomSheetViewV2 {
  ui::Key key;
  std::string storedScore;
  ScoreTypeModel storedType = noneScoreType();
  std::function<void(const ScoreTypeModel&, const std::string& grade, const std::string& score, const std::string& total)> onSave;
  using State = ScoreBottomSheetViewV2State;
};

class ScoreBottomSheetViewV2State : public ui::State<ScoreBottomSheetViewV2> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void choose(const ScoreTypeModel& type);
  ScoreTypeModel type_ = noneScoreType();
  GradeTypeModel grade_ = noneGradeType();
  ui::TextEditingController score_;
  ui::TextEditingController total_;
  std::string error_;
};

}  // namespace plannora
