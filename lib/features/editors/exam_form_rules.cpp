/*
 * Computes what the exam forms show, send and compare, without keeping any form state. Stored
 * exams pass through the same examMetaData as edited ones, so a link's normalisation or a field
 * blanked by the mode does not by itself count as a change.
 */
#include "lib/features/editors/exam_form_rules.h"

#include <algorithm>

#include "lib/model/enums/enum_table.h"
#include "lib/model/rules/utils.h"

namespace plannora {

// std::clamp needs lower to be no greater than upper; otherwise the behaviour is undefined.
int clampQuantity(int value, int lower, int upper) { return std::clamp(value, lower, upper); }

// With step 5 and upper 2880, a tap up from 2878 gives 2883, clamped to 2880; the next tap gives
// nothing.
std::optional<int> stepQuantity(int value, int step, int lower, int upper, bool up) {
  if (up ? value >= upper : value <= lower) return std::nullopt;
  return clampQuantity(up ? value + step : value - step, lower, upper);
}

// Built on the first call and kept for the whole run, so the reference stays valid.
const std::vector<NumberOfDaysModel>& examDurationList() {
  static const std::vector<NumberOfDaysModel> list = [] {
    std::vector<NumberOfDaysModel> out;
    for (int m = 15; m <= 120; m += 5) out.push_back({std::to_string(m) + " minutes", m});
    return out;
  }();
  return list;
}

// The stepper's range is wider than the list, so a valid length such as 125 minutes also ends in
// the -1 entry.
NumberOfDaysModel examDurationOf(int minutes) {
  for (const auto& d : examDurationList())
    if (d.value == minutes) return d;
  return {"", -1};
}

ExamMoments examMoments(const DateTime& date, const DateTime& time, int minutes) {
  // Both are made local before their fields are read: 23:30 UTC is already the next day in a zone
  // two hours ahead.
  const DateTime d = date.toLocal(), t = time.toLocal();
  const DateTime start = DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
  // Minutes are added on the clock face (field arithmetic), as a person reads an exam's length.
  const DateTime end = DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute() + minutes, t.second());
  return {start, end};
}

std::string examTypeName(AllScheduleTaskType type) {
  return type == AllScheduleTaskType::none ? std::string() : std::string(identifierName(type));
}
std::string modeName(ModesListEnum mode) {
  return mode == ModesListEnum::none ? std::string() : std::string(identifierName(mode));
}

CustomExamMetaData examMetaData(bool resit, const ExamTypeModel& type, const ModeTypeModel& mode,
                                const ExamFormTexts& texts, int duration) {
  // Every mode but online, none included, takes the in-person branch and keeps seat and room.
  const bool online = mode.value == ModesListEnum::online;
  return CustomExamMetaData{.resit = resit,
                            .type = examTypeName(type.value),
                            .mode = modeName(mode.value),
                            .module = texts.module,
                            .seat = online ? std::string() : texts.seat,
                            .room = online ? std::string() : texts.room,
                            .duration = duration,
                            .onlineUrl = online ? Utils::normalizeUrl(texts.meetingLink) : std::string(),
                            .platformName = online ? texts.platformName : std::string(),
                            .note = texts.note};
}

CustomExamMetaData storedExamMetaData(const ScheduleItem& e) {
  const PNRScheduleMetaData& m = e.metaData;
  // The type's label is left empty because examMetaData reads only its value.
  return examMetaData(m.resit, ExamTypeModel{"", m.type}, m.mode,
                      {.module = m.module, .room = m.room, .seat = m.seat, .meetingLink = m.onlineUrl,
                       .platformName = m.platformName, .note = m.note},
                      m.duration);
}

// A missing moment counts as different. Seconds are ignored, so 10:00:05 equals 10:00:55, yet
// 10:00:59 and 10:01:00 differ.
bool differsToTheMinute(const DateTime& a, const std::optional<DateTime>& b) {
  if (!b) return true;
  const DateTime x = a.toLocal(), y = b->toLocal();
  return x.year() != y.year() || x.month() != y.month() || x.day() != y.day() || x.hour() != y.hour() ||
         x.minute() != y.minute();
}

}  // namespace plannora
