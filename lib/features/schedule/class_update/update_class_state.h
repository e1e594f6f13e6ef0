#pragma once
// The class edit screen's state: the edit itself (UpdateClassEdit: the entry, the scope and
// every choice) plus what the screen shows around it (the subjects to pick from, the word for
// a class, the time format) and the progress of a save, delete or year load.
//
// Lifetime: a plain value. Threading: any.
#include <string>
#include <vector>

#include "lib/features/schedule/class_update/class_update_rules.h"
#include "lib/model/enums/date_format_enum.h"

namespace plannora {

enum class UpdateClassStateEnum {
  inProgress,
  success,
  failure,
  gettingSettings,
  getSettingsSuccess,
  deleteInProgress,
  deleted,
  deleteFailed,
  wrongDayTypeSelectionError,
  getAccYear,
  getAccYearDone,
  none,
};

struct UpdateClassState : UpdateClassEdit {
  std::vector<CustomSubjectModel> allSubjects;
  std::string errorMessage;
  std::string taughtSessionName;
  UpdateClassStateEnum stateEnum = UpdateClassStateEnum::none;
  TimeFormatEnum timeFormat = TimeFormatEnum::none;

  static UpdateClassState initial() { return {}; }
  bool operator==(const UpdateClassState&) const = default;
};

}  // namespace plannora
