/*
 * Builds the option lists, pairing each display label with its enum value. Each list is a
 * function-local static: it is built on the first call, once even when threads race, and later
 * calls return a reference to the same vector. The none options are not in the lists; the header
 * makes them separately, so a reader can use them as a fallback.
 */
#include "lib/model/records/mode_type_model.h"

namespace plannora {

const std::vector<ModeTypeModel>& modeTypeList() {
  static const std::vector<ModeTypeModel> list{{"In Person", ModesListEnum::inPerson},
                                               {"Online", ModesListEnum::online}};
  return list;
}

const std::vector<ScoreTypeModel>& scoreTypeList() {
  // The label need not match the enumerator: "Grade" stands for letterGrade.
  static const std::vector<ScoreTypeModel> list{
      {"Percent", ScoreType::percent}, {"Number", ScoreType::number}, {"Grade", ScoreType::letterGrade}};
  return list;
}

const std::vector<ExamTypeModel>& examTypeList() {
  static const std::vector<ExamTypeModel> list{{"Exam", AllScheduleTaskType::exam},
                                               {"Quiz", AllScheduleTaskType::quiz},
                                               {"Test", AllScheduleTaskType::test}};
  return list;
}

const std::vector<TasksTypeModel>& tasksTypeList() {
  static const std::vector<TasksTypeModel> list{
      {"Assignment", TaskTypeEnums::assignment}, {"Reminder", TaskTypeEnums::reminder},
      {"Revision", TaskTypeEnums::revision},     {"Essay", TaskTypeEnums::essay},
      {"Group Project", TaskTypeEnums::groupProject}, {"Reading", TaskTypeEnums::reading},
      {"Meeting", TaskTypeEnums::meeting}};
  return list;
}

const std::vector<XtraTypeModel>& xtraTypeList() {
  static const std::vector<XtraTypeModel> list{{"Academic", XtraTypeEnum::academic},
                                               {"Non-Academic", XtraTypeEnum::nonAcademic}};
  return list;
}

const std::vector<GradeTypeModel>& gradeTypeList() {
  // The lambda runs once, on the first call, so the list can be filled in a loop and still be
  // const.
  static const std::vector<GradeTypeModel> list = [] {
    std::vector<GradeTypeModel> out;
    // Labels are the wire strings themselves, in the order of the enum's entries. none is skipped
    // so that it cannot be offered as a grade.
    for (const auto& e : enumEntries<GradeEnum>())
      if (e.value != GradeEnum::none) out.push_back({std::string(e.wire), e.value});
    return out;
  }();
  return list;
}

const std::vector<RepeatingTypeModel>& repeatingTypeList() {
  // The labels name the rhythm, the values the unit: "Weekly" is week.
  static const std::vector<RepeatingTypeModel> list{
      {"Daily", RepeatingType::day}, {"Weekly", RepeatingType::week}, {"Monthly", RepeatingType::month}};
  return list;
}

}  // namespace plannora
