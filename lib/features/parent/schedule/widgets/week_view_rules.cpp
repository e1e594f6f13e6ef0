/*
 * Reduces entries to the text and flags the week view draws. Days are compared as "yyyy-MM-dd"
 * text, so weekItems, isOn and entriesByDay all have to go through weekDateText. The per-day lists
 * from entriesByDay then feed the insight, summary and caption; the insight relies on list i
 * belonging to day i. Nothing is stored between calls.
 */
#include "lib/features/parent/schedule/widgets/week_view_rules.h"

#include <cstdio>
#include <set>

#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "platform/core/date_format.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

constexpr const char* kWeekLetters[] = {"M", "T", "W", "T", "F", "S", "S"};
constexpr const char* kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string weekDateText(const DateTime& d) {
  // Ten characters and the terminator fit for four-digit years; snprintf cuts off whatever is
  // longer than the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
  return text;
}

std::string countedText(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<WeekDayItem> weekItems(const std::string& selectedDate) {
  auto parsed = DateTime::tryParse(selectedDate);
  const DateTime date = (parsed ? parsed->toLocal() : DateTime::now().toLocal()).dateOnly();
  // weekday() runs from 1 for Monday to 7 for Sunday: Sunday 10 March 2024 gives 1 - 7 = -6 days,
  // so Monday 4 March.
  const DateTime monday = date.addDays(1 - date.weekday());
  std::vector<WeekDayItem> out;
  for (int i = 0; i < 7; ++i) {
    const DateTime d = monday.addDays(i);
    out.push_back({kWeekLetters[i], std::to_string(d.day()), weekDateText(d)});
  }
  return out;
}

bool isChipEvent(const ScheduleEventData& e) {
  return e.kind == EventType::exam || e.kind == EventType::xtra || e.kind == EventType::holiday;
}

bool isOn(const ScheduleEventData& event, const std::string& date) {
  auto days = eventDays(event);
  // An entry whose days cannot be read is on no date at all.
  if (!days) return false;
  for (const DateTime& d : *days)
    if (weekDateText(d) == date) return true;
  return false;
}

std::vector<ScheduleEventData> entriesOn(const std::vector<ScheduleEventData>& events, const std::string& date) {
  std::vector<ScheduleEventData> out;
  for (const auto& e : events)
    if (isOn(e, date)) out.push_back(e);
  return out;
}

std::vector<std::vector<ScheduleEventData>> entriesByDay(const std::vector<WeekDayItem>& days,
                                                         const std::vector<ScheduleEventData>& events) {
  // Which entries each day holds first, then each day's copies at once: an entry is large,
  // and moving the lists as they grow cost more than the rest of the sorting.
  std::vector<std::vector<std::size_t>> onDay(days.size());
  for (std::size_t k = 0; k < events.size(); ++k) {
    auto covered = eventDays(events[k]);
    if (!covered) continue;
    for (const DateTime& d : *covered) {
      const std::string date = weekDateText(d);
      // Days outside the shown week match nothing and drop out, so a holiday from Friday to the
      // next Monday lands in three lists.
      for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i].date == date) onDay[i].push_back(k);
    }
  }
  std::vector<std::vector<ScheduleEventData>> out(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    out[i].reserve(onDay[i].size());
    for (std::size_t k : onDay[i]) out[i].push_back(events[k]);
  }
  return out;
}

bool dayNeedsALook(const std::vector<ScheduleEventData>& day) {
  std::vector<ScheduleEventData> chips;
  for (const auto& e : day) {
    // Either of these settles it at once; the overlap check below is for days without them.
    if (e.kind == EventType::exam || isOverdueTask(e)) return true;
    // Tasks are kept out, so one due during an activity does not count as a clash.
    if (isChipEvent(e)) chips.push_back(e);
  }
  return !overlappingEventIds(chips).empty();
}

std::string weekInsight(const std::vector<WeekDayItem>& days, const std::vector<std::vector<ScheduleEventData>>& byDay) {
  std::size_t flagged = 0;
  std::string line;
  for (std::size_t i = 0; i < days.size() && i < byDay.size(); ++i) {
    const auto& day = byDay[i];
    if (!dayNeedsALook(day)) continue;
    // Only the first flagged day gets a reason; later ones are just counted, so Tuesday and
    // Thursday give Tuesday's line and "1 more day marked."
    if (++flagged > 1) continue;
    // Stands when the day has neither an exam nor an overdue task, since then only an overlap can
    // have flagged it. An exam wins over an overdue task.
    std::string reason = "two things at once";
    const auto exam = std::find_if(day.begin(), day.end(), [](const auto& e) { return e.kind == EventType::exam; });
    const auto late = std::find_if(day.begin(), day.end(), [](const auto& e) { return isOverdueTask(e); });
    if (exam != day.end()) {
      std::string title = exam->title;
      // The title follows the student's name in mid-sentence, hence the small letter. The cast to
      // unsigned char matters: tolower is undefined for negative values, which the bytes of
      // non-ASCII text can be.
      if (!title.empty()) title[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[0])));
      reason = exam->studentName + "'s " + title;
    } else if (late != day.end()) {
      reason = late->studentName + " has an overdue task";
    }
    auto parsed = DateTime::tryParse(days[i].date);
    line = std::string(parsed ? kWeekdays[parsed->weekday() - 1] : days[i].letter) + " needs a look: " + reason + ".";
  }
  if (flagged > 1) line += " " + countedText(flagged - 1, "more day", "more days") + " marked.";
  return line;
}

std::string weekSummary(const std::vector<std::vector<ScheduleEventData>>& byDay) {
  std::size_t exams = 0, others = 0;
  std::set<std::string> counted;
  for (const auto& day : byDay)
    for (const auto& e : day) {
      // Insertion fails for an id seen on an earlier day, so a holiday on three days adds 1;
      // entries sharing an id count as one.
      if (!counted.insert(e.id).second) continue;
      exams += e.kind == EventType::exam;
      others += e.kind == EventType::xtra || e.kind == EventType::holiday;
    }
  std::string out;
  if (exams) out = countedText(exams, "exam", "exams");
  if (others) out += (out.empty() ? "" : " · ") + countedText(others, "event", "events");
  return out;
}

std::string taskPill(const std::vector<ScheduleEventData>& day) {
  std::size_t total = 0, done = 0, late = 0;
  for (const auto& e : day) {
    if (e.kind != EventType::task) continue;
    ++total;
    done += e.completed;
    late += isOverdueTask(e);
  }
  if (total == 0) return {};
  std::string out = std::to_string(done) + "/" + std::to_string(total);
  if (late) out += " · " + std::to_string(late) + " overdue";
  return out;
}

std::optional<WeekCaption> weekCaption(const std::vector<std::vector<ScheduleEventData>>& byDay,
                                       const std::vector<std::string>& studentIds) {
  for (const auto& day : byDay)
    for (const auto& id : studentIds) {
      std::size_t total = 0, done = 0;
      for (const auto& e : day)
        if (e.kind == EventType::task && e.studentId == id) {
          ++total;
          done += e.completed;
        }
      // A student without tasks that day is passed over, so the example matches a pill with at
      // least one task and is never 0/0.
      if (total == 0) continue;
      const std::string d = std::to_string(done), t = std::to_string(total);
      return WeekCaption{"tasks due this week · " + d + "/" + t + " = " + d + " of " + t + " ticked off · tap to see them",
                         "Tasks due this week. " + d + "/" + t + " means " + d + " of " + t + " ticked off. Tap to see them."};
    }
  return std::nullopt;
}

int weekFlingStep(double velocityX) {
  // The limit itself counts: a velocity of -100 gives 1, while -80 gives 0.
  constexpr double kMinFling = 100;
  if (velocityX <= -kMinFling) return 1;
  if (velocityX >= kMinFling) return -1;
  return 0;
}

std::string taskSheetTitle(const std::string& date) {
  auto d = DateTime::tryParse(date);
  if (!d) return "Tasks due today";
  return "Tasks due " + DateFormat("EEEE, d MMM").format(d->toLocal());
}

}  // namespace plannora
