#pragma once
// Option lists of entry details: class mode, score kind, exam and task types, extra-activity
// type, letter grades and repeat units, in display order.
#include <vector>

#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/records/choice_chip_base_model.h"

namespace plannora {

using ModeTypeModel = ChoiceChipBaseModel<ModesListEnum>;
using ScoreTypeModel = ChoiceChipBaseModel<ScoreType>;
using ExamTypeModel = ChoiceChipBaseModel<AllScheduleTaskType>;
using TasksTypeModel = ChoiceChipBaseModel<TaskTypeEnums>;
using XtraTypeModel = ChoiceChipBaseModel<XtraTypeEnum>;
using GradeTypeModel = ChoiceChipBaseModel<GradeEnum>;
using RepeatingTypeModel = ChoiceChipBaseModel<RepeatingType>;

// "In Person", "Online".
const std::vector<ModeTypeModel>& modeTypeList();
inline ModeTypeModel inPersonMode() { return {"In Person", ModesListEnum::inPerson}; }
inline ModeTypeModel noneMode() { return {"", ModesListEnum::none}; }

// "Percent", "Number", "Grade".
const std::vector<ScoreTypeModel>& scoreTypeList();
inline ScoreTypeModel noneScoreType() { return {"", ScoreType::none}; }

// "Exam", "Quiz", "Test".
const std::vector<ExamTypeModel>& examTypeList();
// "Assignment" .. "Meeting".
const std::vector<TasksTypeModel>& tasksTypeList();
inline TasksTypeModel noneTasksType() { return {"", TaskTypeEnums::none}; }
// "Academic", "Non-Academic".
const std::vector<XtraTypeModel>& xtraTypeList();
// "A*" .. "F" (15 grades).
const std::vector<GradeTypeModel>& gradeTypeList();
inline GradeTypeModel noneGradeType() { return {"", GradeEnum::none}; }
// "Daily", "Weekly", "Monthly".
const std::vector<RepeatingTypeModel>& repeatingTypeList();

}  // namespace plannora
