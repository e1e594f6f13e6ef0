/*
 * Declares the enumerations and, for each, an EnumTraits table pairing every member with its
 * identifier name and wire string. The generic helpers in enum_table.h scan these tables from the
 * top, so entry order decides both the order of allValues and which member wins when two share a
 * wire string. The text lookups declared at the end build on the same tables and add a fallback,
 * so they return a member for any input.
 */
#pragma once
// Enumerations of screens, tutorials and the focus timer.
#include <string>
#include <string_view>
#include <vector>

#include "lib/model/enums/enum_table.h"

namespace plannora {

enum class PomodoroMode { focus, shortBreak, longBreak, focusSessionsCompleted };
// The wire string is the tab label; upcoming and current share the label "Upcoming".
enum class ActivitiesTimeFilterEnums { upcoming, active, current, past, overDue, academic, nonAcademic };
enum class CalendarPageEnum { days, week, month };
enum class SubjectCreatedSource { header, empty, search };
enum class SubjectSaveBlockedReason { empty, duplicate };
// The last completed step of the first-run tour.
enum class AppTutorialLastActionEnum {
  // A new step needs an entry at the same place in the EnumTraits table below, or wireString gives
  // empty text for it and getAppTutorialLastAction cannot return it.
  initialOnboarding, homeTutorial, createTutorial, tutorialStateScreen, aiScanScheduleTutorial,
  aiScanSchedule, inTutorialState, tasksScreen, classesScreen, endTutorial, generalTutorial,
  homeListTutorial, completed, none
};
// Tour sections, by their fixed positions; the positions in between are not used.
enum class AppTutorialSectionEnum {
  // The numbers are not table positions: endTutorial has the value 7, but enumIndex gives 3
  // because it is the fourth entry. Use a cast for the fixed position and enumIndex only for the
  // place in the table.
  homeFirstTutorial = 1, tutorialState = 2, aiScanScheduleTutorial = 3, endTutorial = 7,
  dayTimeDate = 9, schedule = 10, dashboard = 11, classSubject = 12, classTitleInfo = 16,
  classOccurs = 17, homeListing = 18, none = 19
};

template <>
struct EnumTraits<PomodoroMode> {
  using E = PomodoroMode;
  // The array size must equal the number of entries. Too many entries fail to compile, but too few
  // leave zero-filled ones at the end, which allValues would return as extra focus members. The
  // wire strings differ in case, so "Short_break" matches and "short_break" does not.
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::focus, "focus", "focus"},
      {E::shortBreak, "shortBreak", "Short_break"},
      {E::longBreak, "longBreak", "long_break"},
      {E::focusSessionsCompleted, "focusSessionsCompleted", ""},
  }};
};

template <>
struct EnumTraits<ActivitiesTimeFilterEnums> {
  using E = ActivitiesTimeFilterEnums;
  // Because the first match wins, enumFromWire turns "Upcoming" into upcoming and never into
  // current. A filter that must survive being turned into text and back needs identifierName and
  // enumFromName.
  static constexpr std::array<EnumEntry<E>, 7> entries{{
      {E::upcoming, "upcoming", "Upcoming"},
      {E::active, "active", "Active"},
      {E::current, "current", "Upcoming"},
      {E::past, "past", "Past"},
      {E::overDue, "overDue", "Overdue"},
      {E::academic, "academic", "Academic"},
      {E::nonAcademic, "nonAcademic", "Non-Academic"},
  }};
};

template <>
struct EnumTraits<CalendarPageEnum> {
  using E = CalendarPageEnum;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::days, "days", "Days"},
      {E::week, "week", "Week"},
      {E::month, "month", "Month"},
  }};
};

template <>
struct EnumTraits<SubjectCreatedSource> {
  using E = SubjectCreatedSource;
  // Names and wire strings are the same here, so enumFromWire and enumFromName give the same
  // result for these texts.
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::header, "header", "header"},
      {E::empty, "empty", "empty"},
      {E::search, "search", "search"},
  }};
};

template <>
struct EnumTraits<SubjectSaveBlockedReason> {
  using E = SubjectSaveBlockedReason;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::empty, "empty", "empty"},
      {E::duplicate, "duplicate", "duplicate"},
  }};
};

template <>
struct EnumTraits<AppTutorialLastActionEnum> {
  using E = AppTutorialLastActionEnum;
  // The wire string cannot be derived from the name by rule: inTutorialState is written
  // "in_tutorial_state_screen", close to the "tutorial_state_screen" of tutorialStateScreen.
  static constexpr std::array<EnumEntry<E>, 14> entries{{
      {E::initialOnboarding, "initialOnboarding", "initial_onboarding"},
      {E::homeTutorial, "homeTutorial", "home_tutorial"},
      {E::createTutorial, "createTutorial", "create_tutorial"},
      {E::tutorialStateScreen, "tutorialStateScreen", "tutorial_state_screen"},
      {E::aiScanScheduleTutorial, "aiScanScheduleTutorial", "ai_scan_schedule_tutorial"},
      {E::aiScanSchedule, "aiScanSchedule", "ai_scan_schedule"},
      {E::inTutorialState, "inTutorialState", "in_tutorial_state_screen"},
      {E::tasksScreen, "tasksScreen", "tasks_screen"},
      {E::classesScreen, "classesScreen", "classes_screen"},
      {E::endTutorial, "endTutorial", "end_tutorial"},
      {E::generalTutorial, "generalTutorial", "general_tutorial"},
      {E::homeListTutorial, "homeListTutorial", "home_list_tutorial"},
      {E::completed, "completed", "completed"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<AppTutorialSectionEnum> {
  using E = AppTutorialSectionEnum;
  // The entries follow ascending section value without filling the gaps, so none is at index 11
  // although its value is 19. Identifier names are distinct, so enumFromName finds each section.
  static constexpr std::array<EnumEntry<E>, 12> entries{{
      {E::homeFirstTutorial, "homeFirstTutorial", ""},
      {E::tutorialState, "tutorialState", ""},
      {E::aiScanScheduleTutorial, "aiScanScheduleTutorial", ""},
      {E::endTutorial, "endTutorial", ""},
      {E::dayTimeDate, "dayTimeDate", ""},
      {E::schedule, "schedule", ""},
      {E::dashboard, "dashboard", ""},
      {E::classSubject, "classSubject", ""},
      {E::classTitleInfo, "classTitleInfo", ""},
      {E::classOccurs, "classOccurs", ""},
      {E::homeListing, "homeListing", ""},
      {E::none, "none", ""},
  }};
};

// Exact, case-sensitive match; anything else gives focusSessionsCompleted.
PomodoroMode getPomodoroModeFromString(std::string_view text);
// Wire string to tour step; anything unrecognised gives none.
AppTutorialLastActionEnum getAppTutorialLastAction(std::string_view text);
// The tab labels of the filters, in the given order.
std::vector<std::string> getTimeFilterStringList(const std::vector<ActivitiesTimeFilterEnums>& filters);

}  // namespace plannora
