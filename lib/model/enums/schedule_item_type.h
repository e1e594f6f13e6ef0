#pragma once
// Enumerations of calendar entries and their details: the entry kind, the dashboard filter,
// the pages of the new-entry sheet, subtask ownership, exam and task types, class mode, score
// kind, letter grades and repeat units. Members are listed in declaration order (the order of
// every "all members" list); each has its wire string in its EnumTraits table.
#include <string_view>

#include "lib/model/enums/enum_table.h"

namespace plannora {

enum class ScheduleItemType { subject, quotation, extras, partnership, exam, task, holiday, ics, none };
enum class DashboardScreenFiltersEnum { classes, exams, taskDue, activities, iCal, none };
enum class CreateScheduleBottomSheetViewsTypeEnum { classes, exam, tasks, holiday, xtra };
enum class SubTasksTypes { owned, shared, none };
// Exam and task types; the wire string is the display label.
enum class AllScheduleTaskType {
  exam, quiz, test, academic, nonAcademic, assignment, reminder, revision, essay, groupProject,
  reading, meeting, none
};
enum class TaskTypeEnums { assignment, reminder, revision, essay, groupProject, reading, meeting, none };
enum class XtraTypeEnum { academic, nonAcademic };
enum class ModesListEnum { inPerson, online, none };
enum class ScoreType { percent, number, letterGrade, none };
enum class GradeEnum { aStar, aPlus, A, aMinus, bPlus, B, bMinus, cPlus, C, cMinus, dPlus, D, dMinus, E, F, none };
// No wire string: the unit of a repeat rule.
enum class RepeatingType { day, week, month };

template <>
struct EnumTraits<ScheduleItemType> {
  using E = ScheduleItemType;
  static constexpr std::array<EnumEntry<E>, 9> entries{{
      {E::subject, "subject", "CLASS"},
      {E::quotation, "quotation", "QUOTATION"},
      {E::extras, "extras", "EXTRA"},
      {E::partnership, "partnership", "PARTNERSHIP"},
      {E::exam, "exam", "EXAM"},
      {E::task, "task", "TASK"},
      {E::holiday, "holiday", "HOLIDAY"},
      {E::ics, "ics", "ICS"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<DashboardScreenFiltersEnum> {
  using E = DashboardScreenFiltersEnum;
  static constexpr std::array<EnumEntry<E>, 6> entries{{
      {E::classes, "classes", "CLASS"},
      {E::exams, "exams", "EXAM"},
      {E::taskDue, "taskDue", "TASK"},
      {E::activities, "activities", "EXTRA"},
      {E::iCal, "iCal", "ICS"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<CreateScheduleBottomSheetViewsTypeEnum> {
  using E = CreateScheduleBottomSheetViewsTypeEnum;
  static constexpr std::array<EnumEntry<E>, 5> entries{{
      {E::classes, "classes", "CLASS"},
      {E::exam, "exam", "EXAM"},
      {E::tasks, "tasks", "TASK"},
      {E::holiday, "holiday", "HOLIDAY"},
      {E::xtra, "xtra", "EXTRA"},
  }};
};

template <>
struct EnumTraits<SubTasksTypes> {
  using E = SubTasksTypes;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::owned, "owned", "OWNED"},
      {E::shared, "shared", "SHARED"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<AllScheduleTaskType> {
  using E = AllScheduleTaskType;
  static constexpr std::array<EnumEntry<E>, 13> entries{{
      {E::exam, "exam", "Exam"},
      {E::quiz, "quiz", "Quiz"},
      {E::test, "test", "Test"},
      {E::academic, "academic", "Academic"},
      {E::nonAcademic, "nonAcademic", "Non Academic"},
      {E::assignment, "assignment", "Assignment"},
      {E::reminder, "reminder", "Reminder"},
      {E::revision, "revision", "Revision"},
      {E::essay, "essay", "Essay"},
      {E::groupProject, "groupProject", "Group Project"},
      {E::reading, "reading", "Reading"},
      {E::meeting, "meeting", "Meeting"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<TaskTypeEnums> {
  using E = TaskTypeEnums;
  static constexpr std::array<EnumEntry<E>, 8> entries{{
      {E::assignment, "assignment", "assignment"},
      {E::reminder, "reminder", "reminder"},
      {E::revision, "revision", "revision"},
      {E::essay, "essay", "essay"},
      {E::groupProject, "groupProject", "groupProject"},
      {E::reading, "reading", "reading"},
      {E::meeting, "meeting", "meeting"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<XtraTypeEnum> {
  using E = XtraTypeEnum;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::academic, "academic", "academic"},
      {E::nonAcademic, "nonAcademic", "nonAcademic"},
  }};
};

template <>
struct EnumTraits<ModesListEnum> {
  using E = ModesListEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::inPerson, "inPerson", "inPerson"},
      {E::online, "online", "online"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<ScoreType> {
  using E = ScoreType;
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::percent, "percent", "percent"},
      {E::number, "number", "number"},
      {E::letterGrade, "letterGrade", "letter_grade"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<GradeEnum> {
  using E = GradeEnum;
  static constexpr std::array<EnumEntry<E>, 16> entries{{
      {E::aStar, "aStar", "A*"},   {E::aPlus, "aPlus", "A+"},   {E::A, "A", "A"},
      {E::aMinus, "aMinus", "A-"}, {E::bPlus, "bPlus", "B+"},   {E::B, "B", "B"},
      {E::bMinus, "bMinus", "B-"}, {E::cPlus, "cPlus", "C+"},   {E::C, "C", "C"},
      {E::cMinus, "cMinus", "C-"}, {E::dPlus, "dPlus", "D+"},   {E::D, "D", "D"},
      {E::dMinus, "dMinus", "D-"}, {E::E, "E", "E"},            {E::F, "F", "F"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<RepeatingType> {
  using E = RepeatingType;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::day, "day", ""},
      {E::week, "week", ""},
      {E::month, "month", ""},
  }};
};

// Wire string to kind; anything unrecognised (also the empty text) gives none.
ScheduleItemType getScheduleEnumFromString(std::string_view text);
// Wire string to subtask ownership; anything unrecognised gives none.
SubTasksTypes getSubTasksTypesFromString(std::string_view text);
// Matches the identifier name ("groupProject"), not the display label ("Group Project").
AllScheduleTaskType allScheduleTaskTypesFromString(std::string_view text);

// The display label of an exam or task type (its wire string).
inline std::string_view label(AllScheduleTaskType t) { return wireString(t); }

}  // namespace plannora
