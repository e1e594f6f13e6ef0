#pragma once
// The class creation form's rules: default times, the rotation letters, the settings in effect
// for the chosen year or term, the checks and their messages, and the body a save sends.
//
// All are pure functions of the form's state and the texts typed into it, so the state holder,
// the screen and the tests share one statement of each rule.
//
// Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/class_params.h"
#include "lib/features/schedule/class_form/custom_class_screen_state.h"

namespace plannora {

// What the form's text fields hold.
struct ClassFormInput {
  std::string module;
  std::string room;
  std::string building;
  std::string note;
  std::string teacher;
  std::string teacherEmail;
  std::string onlineUrl;
  bool operator==(const ClassFormInput&) const = default;
};

// `count` options from the one whose value is `start` onwards, wrapping from the tenth to the
// first; empty when `start` is not among them.
std::vector<LetteredDayAlphabetsModel> wrappedLetters(const std::vector<LetteredDayAlphabetsModel>& letters,
                                                      const std::string& start, int count);
// Rotation days from the settings' start day, numberOfDays of them ("H", 5: H I J A B).
std::vector<LetteredDayAlphabetsModel> getLetteredDays(const GlobalSettingsData& settings);
// Rotation weeks from the settings' start week, noOfWeeks of them.
std::vector<LetteredDayAlphabetsModel> getWeekLetters(const GlobalSettingsData& settings);

// The user's settings, with the rotation set-up of the chosen year or term when the range is
// "Academic year/term" and one is chosen.
GlobalSettingsData effectiveClassSettings(const CustomClassScreenState& state);
// "Once", "Repeating", "Rotational"; no "Rotational" when the rotation is fixed.
std::vector<GeneralOccurrenceModel> classOccursList(const GlobalSettingsData& effective);

// `start` plus the settings' class length (none when either is missing).
std::optional<DateTime> plusClassLength(const std::optional<DateTime>& start, const GlobalSettingsData& settings);
// The weekly slots' days one after another in slot order.
std::vector<DayOfWeekModel> daysOfSlots(const std::vector<ClassTimeSlot>& slots);

bool selectedOccursIsRotational(const CustomClassScreenState& state);
std::string classRotationType(const CustomClassScreenState& state);
std::string classDayType(const CustomClassScreenState& state);
std::string classReocurranceStart(const CustomClassScreenState& state);
std::string classReocurranceEnd(const CustomClassScreenState& state);

// The day at 23:59:59.000, local.
DateTime endOfDay(const DateTime& day);
// The date of `day` with the time of day of `time` (midnight when absent), local.
DateTime timeOnDay(const DateTime& day, const std::optional<DateTime>& time);

// The meta data a save sends: a link (normalised) and the teacher's e-mail only online, a room
// and building only in person.
CustomClassMetaData classMetaData(const ModeTypeModel& mode, const ClassFormInput& input);

// The ids a chosen year or term is sent with: a term names its year and itself, a year only
// itself; none for the empty year.
struct ClassYearIds {
  std::string academicYearId;
  std::string termId;
};
ClassYearIds classYearIds(const AcademicYearOrTerm& chosen);

// The body of a save. `today` is the date a repeating class without a range starts on.
CustomClassParams buildCustomClassParams(const CustomClassScreenState& state, const ClassFormInput& input,
                                         const DateTime& today);

// The checks, in the form's order, each giving its message or none.
namespace class_form_check {
std::optional<std::string> subject(const CustomSubjectModel& chosen);
std::optional<std::string> occurs(const CustomClassScreenState& state);
std::optional<std::string> date(const std::optional<DateTime>& date);
std::optional<std::string> startTime(const std::optional<DateTime>& start);
std::optional<std::string> endTime(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
std::optional<std::string> days(std::size_t count);
std::optional<std::string> rotationTimes(const CustomClassScreenState& state);
std::optional<std::string> link(const std::string& url, const ModeTypeModel& mode);
std::optional<std::string> email(const std::string& address);
}  // namespace class_form_check

// Every message the form shows for this state, in the form's order (empty: it validates).
std::vector<std::string> classFormMessages(const CustomClassScreenState& state, const ClassFormInput& input);

}  // namespace plannora
