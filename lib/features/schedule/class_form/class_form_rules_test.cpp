// The class creation form's rules as tables: rotation letters, default times, the settings of a
// chosen year or term, the messages, and the exact body each choice sends.
#include "lib/features/schedule/class_form/class_form_rules.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

namespace plannora {
namespace class_form_rules_test {
namespace {

// Flattens the letter models to their value strings in the same order, so the tables can state a
// wrap such as H, I, J, A, B as a plain list and a mismatch prints readably.
std::vector<std::string> values(const std::vector<LetteredDayAlphabetsModel>& letters) {
  std::vector<std::string> out;
  for (const auto& l : letters) out.push_back(l.value);
  return out;
}

// The day is fixed at 1 January 2025. Slot times in the expected bodies therefore read 2025-01-01,
// while the top-level start_time and end_time must have been moved to another date; a body that
// mixed the two up would show it at once.
DateTime at(int hour, int minute = 0) { return DateTime::local(2025, 1, 1, hour, minute); }

// The enum's number is used as the index, so this relies on dayOfWeekList() holding the days in
// the enum's order. There is no bounds check.
const DayOfWeekModel& weekday(DayOfWeekEnum day) { return dayOfWeekList()[static_cast<std::size_t>(day)]; }

// The letter, day count and week fields are filled whatever the rotation is, so a case can switch
// the rotation kind alone and still have complete settings. Times start at 09:00 and last 45
// minutes, hence the 09:45 ends in many bodies.
GlobalSettingsData settings(RotationScheduleTypeEnum rotation = RotationScheduleTypeEnum::fixed) {
  GlobalSettingsData s;
  s.defaultTime = at(9);
  s.duration = {"45 min", 45};
  s.rotationSchedule = {"", rotation};
  s.startDay = rotationDayFromValue("A");
  s.numberOfDays = {"5", 5};
  s.startWeek = rotationWeekFromValue("WEEKA");
  s.noOfWeeks = {"2", 2};
  return s;
}

// A year of its own rotation, weekly, unlike the fixed default of settings(). Cases copy it,
// change the id and sometimes the start, and use the copy as a term of this year, so "y1" in a
// body can only have come from the year.
AcademicYearModel weekRotationYear() {
  AcademicYearModel year;
  year.id = "y1";
  year.title = "2025/26";
  year.startDate = "2025-09-01T00:00:00.000";
  year.endDate = "2026-06-30T00:00:00.000";
  year.rotationSchedule = {"Week Rotation", RotationScheduleTypeEnum::weekly};
  year.startWeek = rotationWeekFromValue("WEEKA");
  year.noOfWeeks = {"2", 2};
  return year;
}

// Checks days and weeks separately: the two functions read different fields of the settings but
// must run through the same ring of ten letters.
TEST(ClassFormRules, RotationLettersWrapFromJToA) {
  struct Case {
    const char* note;
    const char* start;
    int count;
    std::vector<std::string> expected;
  };
  // Ten letters make one full turn, so a count of 10 is the longest list here and holds no
  // repeats. A start outside A to J gives an empty list rather than an error or a fallback to A.
  const Case cases[] = {
      {"C with 4", "C", 4, {"C", "D", "E", "F"}},
      {"H with 5 wraps", "H", 5, {"H", "I", "J", "A", "B"}},
      {"J with 10 is every letter once", "J", 10, {"J", "A", "B", "C", "D", "E", "F", "G", "H", "I"}},
      {"a start that is no letter", "K", 3, {}},
      {"no start", "", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    GlobalSettingsData s;
    // The model is built by hand with the same text in both fields, so that "K" and the empty text
    // reach getLetteredDays unchanged.
    s.startDay = {c.start, c.start};
    s.numberOfDays = {"", c.count};
    EXPECT_EQ(values(getLetteredDays(s)), c.expected);
  }
  GlobalSettingsData s;
  // Three weeks from WEEKI take WEEKI and WEEKJ, then wrap to WEEKA. The values keep their WEEK
  // prefix, which is also the form a week slot's type takes in the bodies below.
  s.startWeek = rotationWeekFromValue("WEEKI");
  s.noOfWeeks = {"3", 3};
  EXPECT_EQ(values(getWeekLetters(s)), (std::vector<std::string>{"WEEKI", "WEEKJ", "WEEKA"}));
}

// One state goes through three steps, and the order matters: the year set in the middle step is
// still there in the last one.
TEST(ClassFormRules, EffectiveSettingsAndOfferedKindsFollowTheChosenYear) {
  CustomClassScreenState state;
  state.settingsData = settings(RotationScheduleTypeEnum::fixed);
  EXPECT_EQ(classOccursList(effectiveClassSettings(state)).size(), 2u) << "a fixed timetable offers no rotation";

  // Both the range kind and the year have to be set before the year's rotation counts; the user's
  // own settings stay fixed throughout.
  state.datesSelectionModel = DatesSelectionModel::academicYear();
  state.academicYearModel = TermModel::fromAccYearModel(weekRotationYear(), weekRotationYear());
  EXPECT_EQ(effectiveClassSettings(state).rotationSchedule.value, RotationScheduleTypeEnum::weekly);
  // The third kind can only come from the year, because the user's fixed timetable gave two.
  EXPECT_EQ(classOccursList(effectiveClassSettings(state)).size(), 3u);

  // The year counts only while the range says so.
  state.datesSelectionModel = DatesSelectionModel::manual();
  // academicYearModel has not been cleared, so falling back to the user's fixed rotation shows
  // that the range kind decides, not the mere presence of a year.
  EXPECT_EQ(effectiveClassSettings(state).rotationSchedule.value, RotationScheduleTypeEnum::fixed);
}

// set changes a state and input that the loop below has already filled with a complete basic
// class, so a case names just its differences. expected is compared as whole text, which makes key
// order and left-out keys part of the check.
struct BodyCase {
  const char* note;
  std::function<void(CustomClassScreenState&, ClassFormInput&)> set;
  const char* expected;
};

TEST(ClassFormRules, BodiesOfEachKindOfClass) {
  // Supplies the date when a case has neither a class date nor a range or year: a 09:00 start
  // becomes 2025-03-10T09:00. The odd time 15:12 must not appear in a body, so a leak of the
  // current time would be noticed.
  const DateTime today = DateTime::local(2025, 3, 10, 15, 12);
  const std::vector<BodyCase> cases = {
      {"weekly with two slots: WEEKLY_V2, no days, slots without type",
       [](CustomClassScreenState& s, ClassFormInput& in) {
         in.module = "Biology";
         s.selectedOccurs = generalOccurrenceList()[1];
         // The top-level times come from the first slot, not from the state: the body ends at
         // 10:00 although the loop sets endTime to 09:45. The second slot's 13:00 shows up just in
         // its own entry.
         s.timeSlots = {ClassTimeSlot{.id = 1, .selectedDays = {weekday(DayOfWeekEnum::mon), weekday(DayOfWeekEnum::wed)},
                                      .startTime = at(9), .endTime = at(10)},
                        ClassTimeSlot{.id = 2, .selectedDays = {weekday(DayOfWeekEnum::fri)}, .startTime = at(13), .endTime = at(14)}};
         // Keeps the state's day list in step with its slots, yet the expected body has days
         // inside rotational_data alone and none at the top level.
         s.selectedDays = daysOfSlots(s.timeSlots);
       },
       R"({"entity_type":"CLASS","type":"WEEKLY_V2","meta_data":{"mode":"inPerson","module":"Biology"},"is_reoccuring":true,)"
       R"("start_time":"2025-03-10T09:00:00.000","end_time":"2025-03-10T10:00:00.000","subject_id":"s1","rotational_data":[)"
       R"({"days":["MON","WED"],"start_time":"2025-01-01T09:00:00.000","end_time":"2025-01-01T10:00:00.000"},)"
       R"({"days":["FRI"],"start_time":"2025-01-01T13:00:00.000","end_time":"2025-01-01T14:00:00.000"}]})"},
      {"once with a manual range: no range sent, the class's own date",
       [](CustomClassScreenState& s, ClassFormInput& in) {
         in.room = "B12";
         in.building = "Main";
         // The class's own date lies inside the manual range but differs from both its ends, so
         // 2025-03-12 in the body cannot be the range's start.
         s.selectedDate = DateTime::local(2025, 3, 12);
         s.startTime = at(8, 30);
         s.endTime = at(9, 15);
         s.datesSelectionModel = DatesSelectionModel::manual();
         s.reocurranceStart = DateTime::local(2025, 3, 1);
         s.reocurranceEnd = DateTime::local(2025, 6, 1);
         // A leftover weekday choice, which the body of a one-time class must not carry.
         s.selectedDays = {weekday(DayOfWeekEnum::tue)};
       },
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{"mode":"inPerson","room":"B12","building":"Main"},)"
       R"("is_reoccuring":false,"start_time":"2025-03-12T08:30:00.000","end_time":"2025-03-12T09:15:00.000","subject_id":"s1"})"},
      {"day rotation by letters, manual range ending at 23:59:59; slots without days left out",
       [](CustomClassScreenState& s, ClassFormInput&) {
         s.settingsData = settings(RotationScheduleTypeEnum::lettered);
         s.selectedOccurs = generalOccurrenceList()[2];
         // The second day type selects rotation letters, and the body names it twice: as day_type
         // and as the type of the slot.
         s.selectedRotDayType = newTimeDayTypeList()[1];
         // Only the first slot is sent; the second has neither days nor times. The slot's 10:30
         // end stays in its entry, while the top-level end remains 09:45.
         s.newTimes = {RotationalDate{.type = "ROTATION_DAY", .days = {"A", "C"}, .startTime = at(9), .endTime = at(10, 30)},
                       RotationalDate{.type = "ROTATION_DAY"}};
         s.datesSelectionModel = DatesSelectionModel::manual();
         s.reocurranceStart = DateTime::local(2025, 9, 1);
         // The 08:00 here is deliberate: the body must say 23:59:59 of the same day, so that
         // classes later on the last day still fall inside the range.
         s.reocurranceEnd = DateTime::local(2025, 12, 19, 8);
       },
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"mode":"inPerson"},"is_reoccuring":true,)"
       R"("start_time":"2025-09-01T09:00:00.000","end_time":"2025-09-01T09:45:00.000","subject_id":"s1",)"
       R"("reoccurance_start":"2025-09-01T00:00:00.000","reoccurance_end":"2025-12-19T23:59:59.000",)"
       R"("rotational_data":[{"type":"ROTATION_DAY","days":["A","C"],"start_time":"2025-01-01T09:00:00.000",)"
       R"("end_time":"2025-01-01T10:30:00.000"}],"rotation_type":"DAY_ROTATION","day_type":"ROTATION_DAY"})"},
      {"day rotation by weekdays sends DAY_OF_WEEK",
       [](CustomClassScreenState& s, ClassFormInput&) {
         // The settings allow letters, but selectedRotDayType keeps its initial value, and that
         // gives DAY_OF_WEEK. With no range set, the top-level date falls back to today.
         s.settingsData = settings(RotationScheduleTypeEnum::lettered);
         s.selectedOccurs = generalOccurrenceList()[2];
         s.newTimes = {RotationalDate{.type = "DAY_OF_WEEK", .days = {"MON"}, .startTime = at(9), .endTime = at(10)}};
       },
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"mode":"inPerson"},"is_reoccuring":true,)"
       R"("start_time":"2025-03-10T09:00:00.000","end_time":"2025-03-10T09:45:00.000","subject_id":"s1",)"
       R"("rotational_data":[{"type":"DAY_OF_WEEK","days":["MON"],"start_time":"2025-01-01T09:00:00.000",)"
       R"("end_time":"2025-01-01T10:00:00.000"}],"rotation_type":"DAY_ROTATION","day_type":"DAY_OF_WEEK"})"},
      {"week rotation from a term: the term's year and id, always DAY_OF_WEEK, starts on the term's first day",
       [](CustomClassScreenState& s, ClassFormInput&) {
         AcademicYearModel term = weekRotationYear();
         term.id = "t1";
         // A week after the year's own start, so 2025-09-08 in the body proves that the term's
         // first day was taken and not the year's 2025-09-01.
         term.startDate = "2025-09-08T00:00:00.000";
         s.selectedOccurs = generalOccurrenceList()[2];
         s.datesSelectionModel = DatesSelectionModel::academicYear();
         // The second argument is the year the term belongs to; from it comes academic_year_id
         // "y1", while the term's own id goes out as term_id "t1".
         s.academicYearModel = TermModel::fromAccYearModel(term, weekRotationYear());
         // In a week rotation the slot's type holds the rotation week and its days hold weekdays.
         // That is why day_type reads DAY_OF_WEEK while the slot itself says WEEKB.
         s.newTimes = {RotationalDate{.type = "WEEKB", .days = {"TUE"}, .startTime = at(11), .endTime = at(12)}};
       },
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"mode":"inPerson"},"is_reoccuring":true,)"
       R"("start_time":"2025-09-08T09:00:00.000","end_time":"2025-09-08T09:45:00.000","subject_id":"s1",)"
       R"("rotational_data":[{"type":"WEEKB","days":["TUE"],"start_time":"2025-01-01T11:00:00.000",)"
       R"("end_time":"2025-01-01T12:00:00.000"}],"rotation_type":"WEEK_ROTATION","day_type":"DAY_OF_WEEK",)"
       R"("academic_year_id":"y1","term_id":"t1"})"},
      {"once against a week-rotation term while the user is fixed: rotation named, but no empty slot",
       [](CustomClassScreenState& s, ClassFormInput&) {
         // The chosen date wins over the term's first day, 2025-09-01. The term still adds its
         // rotation and ids, but the body has no rotational_data key, not even an empty list.
         s.selectedDate = DateTime::local(2025, 9, 10);
         s.datesSelectionModel = DatesSelectionModel::academicYear();
         AcademicYearModel term = weekRotationYear();
         term.id = "t2";
         s.academicYearModel = TermModel::fromAccYearModel(term, weekRotationYear());
       },
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{"mode":"inPerson"},"is_reoccuring":false,)"
       R"("start_time":"2025-09-10T09:00:00.000","end_time":"2025-09-10T09:45:00.000","subject_id":"s1",)"
       R"("rotation_type":"WEEK_ROTATION","day_type":"DAY_OF_WEEK","academic_year_id":"y1","term_id":"t2"})"},
      {"weekly in a year: the year's id, no term, no rotation slot, the year's first day",
       [](CustomClassScreenState& s, ClassFormInput&) {
         s.selectedOccurs = generalOccurrenceList()[1];
         // The slot is on a Thursday, but the body starts on 2025-09-01, a Monday: the top-level
         // date is the year's first day as it stands and is not moved to the first matching
         // weekday.
         s.timeSlots = {ClassTimeSlot{.id = 1, .selectedDays = {weekday(DayOfWeekEnum::thu)}, .startTime = at(9), .endTime = at(10)}};
         s.datesSelectionModel = DatesSelectionModel::academicYear();
         // The year is assigned directly instead of through fromAccYearModel, so the body has
         // academic_year_id and no term_id.
         s.academicYearModel = weekRotationYear();
       },
       R"({"entity_type":"CLASS","type":"WEEKLY_V2","meta_data":{"mode":"inPerson"},"is_reoccuring":true,)"
       R"("start_time":"2025-09-01T09:00:00.000","end_time":"2025-09-01T10:00:00.000","subject_id":"s1",)"
       R"("rotational_data":[{"days":["THU"],"start_time":"2025-01-01T09:00:00.000","end_time":"2025-01-01T10:00:00.000"}],)"
       R"("rotation_type":"WEEK_ROTATION","day_type":"DAY_OF_WEEK","academic_year_id":"y1"})"},
      {"online: the link gets its scheme, no room or building, the teacher's e-mail kept",
       [](CustomClassScreenState& s, ClassFormInput& in) {
         s.selectedDate = DateTime::local(2025, 3, 11);
         s.selectedModeType = {"Online", ModesListEnum::online};
         in.onlineUrl = "meet.example.com/abc";
         // Room and building are filled in to show that an online class drops them even when the
         // user had typed them earlier.
         in.room = "B12";
         in.building = "Main";
         in.teacher = "Ms Ray";
         in.teacherEmail = "ray@school.org";
         in.note = "camera on";
       },
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{"mode":"online","online_url":"https://meet.example.com/abc",)"
       R"("teacher":"Ms Ray","teacher_email":"ray@school.org","note":"camera on"},"is_reoccuring":false,)"
       R"("start_time":"2025-03-11T09:00:00.000","end_time":"2025-03-11T09:45:00.000","subject_id":"s1"})"},
      {"back in person: the typed link is not sent",
       [](CustomClassScreenState& s, ClassFormInput& in) {
         s.selectedDate = DateTime::local(2025, 3, 11);
         // The mode is left in person. Neither the link nor the e-mail may appear, so meta_data
         // shrinks to the mode alone.
         in.onlineUrl = "meet.example.com/abc";
         in.teacherEmail = "ray@school.org";
       },
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{"mode":"inPerson"},"is_reoccuring":false,)"
       R"("start_time":"2025-03-11T09:00:00.000","end_time":"2025-03-11T09:45:00.000","subject_id":"s1"})"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.note);
    // State and input are new for each case, so nothing set by one case can change the body of the
    // next.
    CustomClassScreenState state;
    state.settingsData = settings();
    state.selectedSubject = {"Biology", "#112233", "s1"};
    state.startTime = at(9);
    state.endTime = at(9, 45);
    ClassFormInput input;
    // Has to run after the basic values are in place, since the cases override them; the fixed
    // today goes in as an argument, which keeps the result independent of the clock.
    c.set(state, input);
    EXPECT_EQ(boost::json::serialize(buildCustomClassParams(state, input, today).toJson()), c.expected);
  }
}

// The lists are compared in order, so this also fixes the sequence of messages: subject, then
// kind, then date or slots, then range and link.
TEST(ClassFormRules, MessagesOfEachKindOfClass) {
  struct Case {
    const char* note;
    std::function<void(CustomClassScreenState&, ClassFormInput&)> set;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a complete once-only class", [](auto& s, auto&) { s.selectedDate = DateTime::local(2025, 3, 11); }, {}},
      {"nothing chosen",
       [](auto& s, auto&) {
         // With no kind chosen there are no rules for dates or times yet, so just two messages
         // come back and nothing is said about a missing date.
         s.selectedSubject = CustomSubjectModel::empty;
         s.selectedOccurs = emptyOccurrence();
       },
       {"Choose a subject", "Please select a schedule type"}},
      {"once without date or times",
       [](auto& s, auto&) {
         // With both times gone, each is reported as missing and the end-after-start message stays
         // out, as there is nothing to compare.
         s.startTime.reset();
         s.endTime.reset();
       },
       {"Please select date", "Start time is required", "End time is required"}},
      {"once ending before it starts",
       [](auto& s, auto&) {
         s.selectedDate = DateTime::local(2025, 3, 11);
         // The start is still 09:00 from the basic values, so an 08:00 end comes before it.
         s.endTime = at(8);
       },
       {"End time must be after start time."}},
      {"weekly: a second slot without a day or an end",
       [](auto& s, auto&) {
         s.selectedOccurs = generalOccurrenceList()[1];
         // The first slot is complete and adds nothing. The second has a start but no day and no
         // end, so exactly those two messages appear.
         s.timeSlots = {ClassTimeSlot{.id = 1, .selectedDays = {weekday(DayOfWeekEnum::mon)}, .startTime = at(9), .endTime = at(10)},
                        ClassTimeSlot{.id = 2, .startTime = at(11)}};
       },
       {"Please select at least one day", "End time is required"}},
      {"rotation with only an empty slot",
       [](auto& s, auto&) {
         // newTimes is not set here, so the state's initial value is what gets checked. The
         // general message about adding a time comes first, then the three for the slot's missing
         // day, start and end.
         s.settingsData = settings(RotationScheduleTypeEnum::lettered);
         s.selectedOccurs = generalOccurrenceList()[2];
       },
       {"Please add at least one time", "Please select at least one day", "Start time is required",
        "End time is required"}},
      {"manual range without dates and a bad link",
       [](auto& s, auto& in) {
         // With the class date given, the two equal date messages belong to the range: one for its
         // start and one for its end. Equal messages are not merged.
         s.selectedDate = DateTime::local(2025, 3, 11);
         s.datesSelectionModel = DatesSelectionModel::manual();
         s.selectedModeType = {"Online", ModesListEnum::online};
         in.onlineUrl = "not a link";
       },
       {"Please select date", "Please select date", "Please enter valid url"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CustomClassScreenState state;
    state.settingsData = settings();
    // The basic class has a subject and times but no date, so the one-time cases that are about
    // something else set a date themselves.
    state.selectedSubject = {"Biology", "#112233", "s1"};
    state.startTime = at(9);
    state.endTime = at(9, 45);
    ClassFormInput input;
    c.set(state, input);
    EXPECT_EQ(classFormMessages(state, input), c.expected);
  }
}

// The teacher's e-mail (the edit screen's field) may stay empty; what is typed must be an address.
TEST(ClassFormRules, TeacherEmailCheck) {
  struct Case {
    const char* note;
    std::string address;
    // Unset means the address passes; a check that returned an empty text instead would fail the
    // comparison.
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"left empty", "", std::nullopt},
      {"an address", "ms.lee@school.org", std::nullopt},
      {"no domain", "ms.lee@", "Please enter valid email"},
      {"no at sign", "ms.lee.school.org", "Please enter valid email"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(class_form_check::email(c.address), c.expected);
  }
}

}  // namespace
}  // namespace class_form_rules_test
}  // namespace plannora
