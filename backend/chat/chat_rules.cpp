/*
 * Turns one typed sentence into a reply and proposed actions by fixed word lists and patterns,
 * with no state kept between calls. The message is split into words and lower-cased, then offered
 * to one intent after another; the first that recognises it gives the answer, so their order
 * decides what an ambiguous sentence means. An intent that doesn't apply returns nullopt, while
 * one that applies but lacks a detail asks for it, and that also ends the search. Dates are worked
 * out from the context's `now`, and titles are what remains without date words and filler.
 */
#include "backend/chat/chat_rules.h"
#include "platform/core/ascii_text.h"
#include "backend/http/json_body.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <regex>
#include <set>

namespace plannora {

namespace {

constexpr std::int64_t kHourMillis = 3600LL * 1000;
// Five in the afternoon (61,200,000 ms), used for a task whose day is known but not its time, and
// for a moved task that had no start.
constexpr std::int64_t kDueMillisOfDay = 17 * kHourMillis;
constexpr const char* kRuleBased = "I'm Plannora's rule-based assistant (no AI model reads your messages). ";

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Words of the sentence as typed (letters, digits, '-' and '\'' kept), with their lower-case form.
struct Word {
  // `text` goes into titles as the student typed it; `key` is what the word lists are compared
  // with, so those lists must be in lower case.
  std::string text, key;
};

std::vector<Word> wordsOf(std::string_view message) {
  std::vector<Word> words;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) words.push_back({current, asciiLower(current)});
    current.clear();
  };
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    // The colon keeps "10:30" in one word and the hyphen keeps "half-term" and "write-up". Bytes
    // from 0x80 up belong to multi-byte UTF-8 characters, which must not be split.
    if (std::isalnum(u) || c == '-' || c == '\'' || c == ':' || u >= 0x80) current += c;
    else flush();
  }
  flush();
  return words;
}

bool isOneOf(const std::string& key, std::initializer_list<const char*> list) {
  return std::ranges::any_of(list, [&](const char* w) { return key == w; });
}

bool hasWord(const std::vector<Word>& words, std::initializer_list<const char*> list) {
  return std::ranges::any_of(words, [&](const Word& w) { return isOneOf(w.key, list); });
}

// 1 = Monday .. 7 = Sunday, 0 when the word names no weekday.
int weekdayOf(const std::string& key) {
  static const std::array<std::vector<std::string>, 7> names{{{"mon", "monday", "mondays"},
                                                               {"tue", "tues", "tuesday", "tuesdays"},
                                                               {"wed", "weds", "wednesday", "wednesdays"},
                                                               {"thu", "thur", "thurs", "thursday", "thursdays"},
                                                               {"fri", "friday", "fridays"},
                                                               {"sat", "saturday", "saturdays"},
                                                               {"sun", "sunday", "sundays"}}};
  for (std::size_t d = 0; d < names.size(); ++d)
    if (std::ranges::find(names[d], key) != names[d].end()) return static_cast<int>(d) + 1;
  return 0;
}

const char* kDayCodes[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

int monthOf(const std::string& key) {
  static const char* months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  if (key.size() < 3) return 0;
  // A longer word must begin like a month and also occur in the list of full names: "april" gives
  // 4, while "mark" begins with "mar" but isn't in the list and gives 0.
  for (int m = 0; m < 12; ++m)
    if (key.compare(0, 3, months[m]) == 0 && (key.size() == 3 || std::string("january february march april may june "
                                                                                 "july august september october "
                                                                                 "november december sept")
                                                                         .find(key) != std::string::npos))
      return m + 1;
  return 0;
}

bool isTaskWord(const std::string& key) {
  return isOneOf(key, {"due", "homework", "assignment", "essay", "project", "worksheet", "write-up", "writeup", "lab",
                       "report", "coursework", "revise", "revision", "test", "quiz", "reading", "presentation",
                       "problem", "problems", "exercise", "exercises", "submit", "hand-in", "study", "task"});
}

// Words of dates and times, taken out of a title wherever they stand.
bool isDateWord(const std::string& key) {
  // A digit anywhere makes a date word, which covers "5pm", "10:30" and "3rd" without listing
  // them, but it also takes the number out of a title such as "chapter 3".
  return isOneOf(key, {"today", "tonight", "tomorrow", "tmrw", "tmr", "weekdays", "weekly", "daily", "week", "days",
                       "am", "pm"}) ||
         weekdayOf(key) != 0 || monthOf(key) != 0 ||
         std::ranges::any_of(key, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Requests and joining words, trimmed from both ends of a title.
bool isFiller(const std::string& key) {
  return isOneOf(key, {"add", "create", "new", "schedule", "put", "set", "make", "please", "can", "could", "you",
                       "i", "have", "has", "a", "an", "my", "is", "by", "on", "for", "the", "at", "this", "next",
                       "in", "and", "to", "from", "until", "till", "every", "each", "due", "of", "me", "up", "need",
                       "want", "got", "it", "as", "with", "between", "there's", "called", "named", "s"});
}

bool isNoise(const std::string& key) { return isDateWord(key) || isFiller(key); }

// Builds a title from words[from, to); `to` may lie past the end. Date words go first and filler
// is trimmed after that, so in "maths homework on friday" the word "on" becomes the last one and
// goes too, leaving "Maths homework". The result is empty when nothing is left, and callers must
// handle that.
std::string titleFrom(const std::vector<Word>& words, std::size_t from, std::size_t to,
                      std::initializer_list<const char*> dropAlso = {}) {
  std::vector<const Word*> kept;
  for (std::size_t i = from; i < std::min(to, words.size()); ++i)
    if (!isDateWord(words[i].key) && !isOneOf(words[i].key, dropAlso)) kept.push_back(&words[i]);
  while (!kept.empty() && isFiller(kept.back()->key)) kept.pop_back();
  std::size_t first = 0;
  while (first < kept.size() && isFiller(kept[first]->key)) ++first;
  std::string title;
  for (std::size_t i = first; i < kept.size(); ++i) {
    if (!title.empty()) title += ' ';
    title += kept[i]->text;
  }
  return capitalised(title);
}

// ---- dates and times -----------------------------------------------------------------------------

LocalDateTime dayAt(const LocalDateTime& today, int days, std::int64_t millisOfDay) {
  return LocalDateTime{today.date + std::chrono::days{days}, millisOfDay};
}

// The first day the words name (relative words, weekdays, "3 april", ISO dates), at midnight.
std::optional<LocalDateTime> firstDay(const std::vector<Word>& words, const LocalDateTime& today,
                                      std::size_t from = 0) {
  // The earliest matching word wins. `today` must be the start of a day, because it is returned as
  // it is. Dates with a month are left to calendarDates, which the callers use as well.
  for (std::size_t i = from; i < words.size(); ++i) {
    const std::string& k = words[i].key;
    if (k == "today" || k == "tonight") return today;
    if (k == "tomorrow" || k == "tmrw" || k == "tmr") return dayAt(today, 1, 0);
    if (const int weekday = weekdayOf(k)) {
      // Days ahead, never backwards: on a Tuesday (2), "friday" gives (5 - 2 + 7) % 7 = 3 and
      // "monday" gives 6. The weekday of today itself gives 0, which the next line turns into a
      // full week.
      int ahead = (weekday - today.weekday() + 7) % 7;
      if (ahead == 0) ahead = 7;
      return dayAt(today, ahead, 0);
    }
    // Seven days from today, not the next Monday, unlike the "next week" of answerQuestion.
    if (k == "week" && i > 0 && words[i - 1].key == "next") return dayAt(today, 7, 0);
    if (k == "in" && i + 2 < words.size() && (words[i + 2].key == "days" || words[i + 2].key == "day")) {
      int n = 0;
      const std::string& digits = words[i + 1].key;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      // The whole word must be a number from 0 to 366, so "in two days" finds nothing here and the
      // scan goes on.
      if (ec == std::errc{} && end == digits.data() + digits.size() && n >= 0 && n <= 366) return dayAt(today, n, 0);
    }
  }
  return std::nullopt;
}

// Calendar dates written out, in the order they appear: "3 april", "april 3rd", "2026-04-03".
std::vector<LocalDateTime> calendarDates(const std::string& sentence, const LocalDateTime& today) {
  // Groups 1 to 3 hold an ISO date, 4 and 5 a day before its month, 6 and 7 a month before its
  // day; the branches below rely on this numbering. The names are in lower case, so the sentence
  // must be lower-cased first. Being static, the pattern is compiled once.
  static const std::regex kDate(
      R"((\d{4})-(\d{2})-(\d{2})|\b(\d{1,2})(?:st|nd|rd|th)?\s+(?:of\s+)?(january|february|march|april|may|june|july|august|september|sept|october|november|december|jan|feb|mar|apr|jun|jul|aug|sep|oct|nov|dec)\b|\b(january|february|march|april|may|june|july|august|september|sept|october|november|december|jan|feb|mar|apr|jun|jul|aug|sep|oct|nov|dec)\s+(\d{1,2})(?:st|nd|rd|th)?\b)");
  std::vector<LocalDateTime> dates;
  const int thisYear = static_cast<int>(today.ymd().year());
  for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), kDate); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    int y = 0, mo = 0, d = 0;
    if (m[1].matched) {
      y = std::stoi(m[1]);
      mo = std::stoi(m[2]);
      d = std::stoi(m[3]);
    } else if (m[4].matched) {
      mo = monthOf(m[5]);
      d = std::stoi(m[4]);
    } else {
      mo = monthOf(m[6]);
      d = std::stoi(m[7]);
    }
    if (mo == 0 || d < 1 || d > 31) continue;
    // Year 0 means none was written. On 10 March 2026, "3 april" stays in 2026 and "3 march"
    // becomes 2027; a date equal to today stays this year.
    if (y == 0) {
      y = thisYear;
      // A date already past this year means next year's.
      if (LocalDateTime::of(y, mo, d) < today) ++y;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Drops days their month doesn't have, such as 31 april; the range check above lets those
    // through.
    if (!ymd.ok()) continue;
    dates.push_back(LocalDateTime::of(y, mo, d));
  }
  return dates;
}

// Times are milliseconds since midnight. `end` is empty when the sentence gives only a start, and
// callers that need an end then add an hour.
struct ClockRange {
  std::int64_t start = 0;
  std::optional<std::int64_t> end;
};

std::int64_t clockMillis(int hour, int minute) { return (hour * 60LL + minute) * 60 * 1000; }

// 12am is 0 and 12pm stays 12; otherwise pm adds 12. Without a suffix the hour is left as it is.
int withSuffix(int hour, const std::string& suffix) {
  if (suffix == "am") return hour == 12 ? 0 : hour;
  if (suffix == "pm") return hour == 12 ? 12 : hour + 12;
  return hour;
}

// "from 9 to 10:30", "9-10am", "11am-1pm", "at 5pm", "5:30pm", "17:00", "at 9" (1 to 7 read as pm).
std::optional<ClockRange> clockRange(const std::string& sentence) {
  // The first group stops a match from starting inside a longer number or after a colon, and the
  // last lookahead refuses spans such as "2 to 3 days".
  static const std::regex kRange(
      R"((?:^|[^\d:])(\d{1,2})(?::(\d{2}))?\s*(am|pm)?\s*(?:-|–|to|until|till)\s*(\d{1,2})(?::(\d{2}))?\s*(am|pm)?(?![\d])(?!\s*(?:days?|weeks?)))");
  static const std::regex kSingle(
      R"((?:\bat\s+|@\s*)(\d{1,2})(?::(\d{2}))?\s*(am|pm)?\b|\b(\d{1,2})(?::(\d{2}))?\s*(am|pm)\b|\b(\d{1,2}):(\d{2})\b)");
  std::smatch m;
  // Two bare numbers may be pages or marks, so they count as times only with minutes, am or pm, or
  // the word "from" in the sentence.
  if (std::regex_search(sentence, m, kRange) && (m[2].matched || m[3].matched || m[5].matched || m[6].matched ||
                                                 sentence.find("from") != std::string::npos)) {
    const int h1 = std::stoi(m[1]), m1 = m[2].matched ? std::stoi(m[2]) : 0;
    const int h2 = std::stoi(m[4]), m2 = m[5].matched ? std::stoi(m[5]) : 0;
    if (h1 <= 23 && h2 <= 23 && m1 < 60 && m2 < 60) {
      std::string s1 = m[3].matched ? m[3].str() : "", s2 = m[6].matched ? m[6].str() : "";
      // A missing suffix on the start is taken from the end. "11-1pm" ends at 13; 11 with the
      // borrowed pm is 23, which isn't before 13, so the start falls back to am and stays 11. With
      // no suffix at all, hours under 8 are read as afternoon: "from 2 to 3" is 14:00 to 15:00,
      // and "from 9 to 5" is 9:00 to 17:00.
      int end = withSuffix(h2, s2);
      if (s2.empty() && h2 < 8) end = h2 + 12;
      int start = withSuffix(h1, s1.empty() ? s2 : s1);
      if (s1.empty() && clockMillis(start, m1) >= clockMillis(end, m2)) start = withSuffix(h1, s2 == "pm" ? "am" : "");
      if (s1.empty() && s2.empty() && h1 < 8) start = h1 + 12;
      return ClockRange{clockMillis(start, m1), clockMillis(end, m2)};
    }
  }
  if (std::regex_search(sentence, m, kSingle)) {
    int hour = 0, minute = 0;
    std::string suffix;
    if (m[1].matched) {
      hour = std::stoi(m[1]);
      minute = m[2].matched ? std::stoi(m[2]) : 0;
      suffix = m[3].matched ? m[3].str() : "";
      // A bare "at 5" is taken as 17:00, while "at 5:30", with its minutes, is kept as written;
      // "at 9" stays in the morning.
      if (suffix.empty() && !m[2].matched && hour >= 1 && hour <= 7) suffix = "pm";
    } else if (m[4].matched) {
      hour = std::stoi(m[4]);
      minute = m[5].matched ? std::stoi(m[5]) : 0;
      suffix = m[6];
    } else {
      hour = std::stoi(m[7]);
      minute = std::stoi(m[8]);
    }
    // With am or pm the hour must be 1 to 12, so "at 13pm" is refused; without, 0 to 23 is
    // accepted.
    if (hour <= 23 && minute < 60 && (suffix.empty() || (hour >= 1 && hour <= 12)))
      return ClockRange{clockMillis(withSuffix(hour, suffix), minute), std::nullopt};
  }
  return std::nullopt;
}

std::string clockText(std::int64_t millisOfDay) {
  const std::int64_t minutes = millisOfDay / 60000;
  char buf[8];
  // The hour wraps at 24, since an hour added to a late start passes midnight: 23:30 plus one hour
  // is 1470 minutes and prints 00:30. The eight bytes hold "HH:MM" and its terminator.
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
  return buf;
}

std::string dayLabel(const LocalDateTime& day) {
  static const char* weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
  const auto ymd = day.ymd();
  return std::string(weekdays[day.weekday() - 1]) + " " + std::to_string(static_cast<unsigned>(ymd.day())) + " " +
         months[static_cast<unsigned>(ymd.month()) - 1];
}

std::string timeLabel(std::int64_t millisOfDay) {
  const int minutes = static_cast<int>(millisOfDay / 60000);
  // Hour 0 shows as 12am and 12 as 12pm; full hours leave the minutes out, so 17:00 is "5pm" and
  // 9:05 is "9:05am".
  const int hour = minutes / 60 % 24, minute = minutes % 60;
  std::string label = std::to_string(hour % 12 == 0 ? 12 : hour % 12);
  if (minute != 0) label += (minute < 10 ? ":0" : ":") + std::to_string(minute);
  return label + (hour < 12 ? "am" : "pm");
}

std::string dateOnly(const LocalDateTime& day) { return day.toIso().substr(0, 10); }

// ---- the student's own things --------------------------------------------------------------------

// Whether a word of the sentence names the subject: the whole name appears, or a word shares
// its first four letters with the name's first word ("maths" and "Mathematics").
bool namesSubject(const std::string& sentence, const std::vector<Word>& words, const std::string& name) {
  const std::string key = asciiLower(name);
  // An empty name must stop here, because find would report an empty string in any sentence.
  if (key.empty()) return false;
  if (sentence.find(key) != std::string::npos) return true;
  const std::vector<Word> nameWords = wordsOf(name);
  if (nameWords.empty() || nameWords[0].key.size() < 4) return false;
  const std::string stem = nameWords[0].key.substr(0, 4);
  return std::ranges::any_of(words, [&](const Word& w) { return w.key.size() >= 4 && w.key.compare(0, 4, stem) == 0; });
}

// The first match in list order wins. The pointer leads into `subjects`, so it is valid only while
// that array lives unchanged.
const boost::json::object* subjectNamed(const std::string& sentence, const std::vector<Word>& words,
                                        const boost::json::array& subjects) {
  for (const auto& s : subjects)
    if (s.is_object() && namesSubject(sentence, words, storedText(s.as_object(), "name"))) return &s.as_object();
  return nullptr;
}

// The open tasks whose title the words between `from` and `to` name: every word of the
// reference appears in the title.
std::vector<const ChatRuleTask*> tasksNamed(const std::vector<Word>& words, std::size_t from, std::size_t to,
                                            const std::vector<ChatRuleTask>& tasks) {
  // Date words, filler and the words of the request itself aren't part of the name: "mark essay
  // done" leaves just "essay".
  std::vector<std::string> reference;
  for (std::size_t i = from; i < std::min(to, words.size()); ++i)
    if (!isNoise(words[i].key) && !isOneOf(words[i].key, {"mark", "move", "reschedule", "push", "done", "as",
                                                          "finished", "completed", "complete", "task", "postpone"}))
      reference.push_back(words[i].key);
  std::vector<const ChatRuleTask*> found;
  // all_of is true for an empty list, so without this return a request that names nothing would
  // match all tasks.
  if (reference.empty()) return found;
  for (const auto& task : tasks) {
    std::set<std::string> titleWords;
    for (const auto& w : wordsOf(task.title)) titleWords.insert(w.key);
    // Word order doesn't matter, and the title may have more words: "essay history" finds "History
    // essay draft". More than one result is for the caller to ask about. The pointers lead into
    // `tasks`.
    if (std::ranges::all_of(reference, [&](const std::string& r) { return titleWords.contains(r); }))
      found.push_back(&task);
  }
  return found;
}

std::string listOfTitles(const std::vector<const ChatRuleTask*>& tasks) {
  std::string out;
  for (std::size_t i = 0; i < tasks.size() && i < 5; ++i) {
    if (i) out += ", ";
    out += "\"" + tasks[i]->title + "\"";
  }
  return out;
}

// No action goes with a question back to the student, so the app has nothing to accept until the
// missing detail is given in a new, complete sentence.
ChatRuleAnswer ask(std::string question) { return {.content = kRuleBased + std::move(question), .actions = {}}; }

ChatRuleAnswer propose(std::string summary, std::string type, boost::json::object payload) {
  return {.content = kRuleBased + std::move(summary) + " Check the details before adding it.",
          .actions = {ChatProposal{std::move(type), std::move(payload)}}};
}

std::size_t indexOf(const std::vector<Word>& words, std::initializer_list<const char*> keys) {
  for (std::size_t i = 0; i < words.size(); ++i)
    if (isOneOf(words[i].key, keys)) return i;
  return words.size();
}

// ---- the intents ---------------------------------------------------------------------------------

// A question, not a request: it starts with an asking word ("what's due this week?", "anything
// due tomorrow", "show me my tasks"), or ends with "?" without starting like a request put
// politely ("can you add ...?").
bool isQuestion(const std::string& sentence, const std::vector<Word>& words) {
  if (words.empty()) return false;
  const std::string& first = words.front().key;
  if (first.starts_with("what") || first.starts_with("when") ||
      isOneOf(first, {"which", "how", "is", "are", "do", "does", "did", "any", "anything", "have", "has", "show",
                      "list", "tell", "whats"}))
    return true;
  const auto last = sentence.find_last_not_of(" \t\r\n");
  return last != std::string::npos && sentence[last] == '?' &&
         !isOneOf(first, {"can", "could", "would", "will", "please", "pls", "add", "create", "make", "schedule", "set",
                          "put", "remind", "move", "mark"});
}

// What is due in the period the question names (today, tomorrow, this week, next week; the
// next seven days otherwise), from the open tasks, with how many are overdue. Other questions
// get the list of what can be asked. Never a proposal: a question is not a task.
ChatRuleAnswer answerQuestion(const std::vector<Word>& words, const ChatRuleContext& c) {
  const bool aboutWork = std::ranges::any_of(words, [](const Word& w) {
    return isTaskWord(w.key) || isOneOf(w.key, {"tasks", "homeworks", "assignments", "deadlines", "deadline", "todo",
                                                "to-do", "week", "today", "tomorrow", "have"});
  });
  if (!aboutWork)
    return ask("I can answer \"what's due this week?\", \"what's due tomorrow?\" or \"what's due today?\", and "
               "propose things like \"maths homework due friday at 5pm\" or \"biology class on tuesdays at 9am\".");
  const LocalDateTime today = c.now.startOfDay();
  // The period is half open: `from` belongs to it and `to` doesn't, so a task at midnight counts
  // for one day only.
  LocalDateTime from = today, to = today.addDays(7);
  std::string period = "in the next seven days";
  if (hasWord(words, {"today", "tonight"})) {
    to = today.addDays(1);
    period = "today";
  } else if (hasWord(words, {"tomorrow", "tmrw", "tmr"})) {
    from = today.addDays(1);
    to = today.addDays(2);
    period = "tomorrow";
  } else if (const std::size_t at = indexOf(words, {"week"}); at < words.size()) {
    // 8 minus the weekday gives 7 on a Monday and 1 on a Sunday. On Tuesday 10 March, 6 days lead
    // to Monday 16 March: "this week" ends there and "next week" begins there.
    const int toMonday = 8 - today.weekday();  // days to next Monday
    if (at > 0 && words[at - 1].key == "next") {
      from = today.addDays(toMonday);
      to = from.addDays(7);
      period = "next week";
    } else {
      to = today.addDays(toMonday);
      period = "this week";
    }
  }
  std::vector<const ChatRuleTask*> due;
  int overdue = 0;
  for (const ChatRuleTask& t : c.openTasks) {
    if (!t.start) continue;
    // Measured from the start of today, so a task due earlier today isn't overdue yet. Overdue
    // tasks are counted for any period asked about, but not listed.
    if (*t.start < today) ++overdue;
    else if (!(*t.start < from) && *t.start < to) due.push_back(&t);
  }
  std::ranges::sort(due, [](const ChatRuleTask* a, const ChatRuleTask* b) { return *a->start < *b->start; });
  std::string reply = due.empty() ? "Nothing is due " + period + "." : "Due " + period + ": ";
  for (std::size_t i = 0; i < due.size(); ++i)
    reply += (i ? "; " : "") + due[i]->title + " (" + dayLabel(*due[i]->start) + ", " +
             timeLabel(due[i]->start->millisOfDay) + ")" + (i + 1 == due.size() ? "." : "");
  if (overdue > 0) reply += " " + std::to_string(overdue) + (overdue == 1 ? " task is" : " tasks are") + " overdue.";
  return {.content = kRuleBased + reply, .actions = {}};
}

bool isSelfHarm(const std::string& sentence) {
  for (const char* phrase : {"kill myself", "suicide", "suicidal", "self harm", "self-harm", "hurt myself",
                             "end my life", "want to die", "don't want to be here"})
    if (sentence.find(phrase) != std::string::npos) return true;
  return false;
}

std::optional<ChatRuleAnswer> markDone(const std::vector<Word>& words, const ChatRuleContext& c) {
  // Three wordings count: "mark" with a finishing word, "finished" or "completed" anywhere, or
  // "done" as the last word. The last two don't count next to "due", so "get essay completed due
  // friday" goes on to studyTask.
  const bool asked = (hasWord(words, {"mark"}) && hasWord(words, {"done", "complete", "completed", "finished"})) ||
                     (hasWord(words, {"finished", "completed"}) && !hasWord(words, {"due"})) ||
                     (!words.empty() && words.back().key == "done" && !hasWord(words, {"due"}));
  if (!asked) return std::nullopt;
  // The whole sentence is the reference, so one extra word that isn't in the title means no match.
  const auto found = tasksNamed(words, 0, words.size(), c.openTasks);
  if (found.empty()) return ask("I couldn't find an open task with that name. Which task did you finish? "
                                "Use words from its title, like \"mark essay done\".");
  if (found.size() > 1) return ask("Several open tasks match: " + listOfTitles(found) + ". Which one did you finish?");
  // Finishing names the single occurrence, while moveTask sends the schedule's id; the two ids
  // aren't interchangeable.
  return propose("I read that as finishing \"" + found[0]->title + "\".", "mark_task_done",
                 {{"task_id", found[0]->occurrenceId}, {"title", found[0]->title}});
}

std::optional<ChatRuleAnswer> moveTask(const std::string& sentence, const std::vector<Word>& words,
                                       const ChatRuleContext& c) {
  if (words.empty() || !isOneOf(words[0].key, {"move", "reschedule", "push", "postpone", "shift"})) return std::nullopt;
  // The name is looked for between the verb and "to", and the day after "to": in "move friday quiz
  // to monday" the task is the quiz and the day is Monday.
  const std::size_t to = indexOf(words, {"to", "until", "till"});
  const auto found = tasksNamed(words, 1, to, c.openTasks);
  if (found.empty()) return ask("I couldn't find an open task with that name. Which task should I move?");
  if (found.size() > 1) return ask("Several open tasks match: " + listOfTitles(found) + ". Which one should I move?");
  const LocalDateTime today = c.now.startOfDay();
  std::optional<LocalDateTime> day = firstDay(words, today, to < words.size() ? to : 0);
  if (const auto dates = calendarDates(sentence, today); !day && !dates.empty()) day = dates.front();
  if (!day) return ask("Which day should \"" + found[0]->title + "\" move to?");
  const auto clock = clockRange(sentence);
  // The time written wins, then the time of day the task had, then 17:00, so "move essay to
  // monday" keeps the essay's hour.
  const std::int64_t at = clock ? clock->start : found[0]->start ? found[0]->start->millisOfDay : kDueMillisOfDay;
  const LocalDateTime start{day->date, at};
  return propose("I read that as moving \"" + found[0]->title + "\" to " + dayLabel(start) + " at " + timeLabel(at) +
                     ".",
                 "move_task",
                 {{"task_id", found[0]->scheduleId}, {"title", found[0]->title}, {"new_start", start.toIso()}});
}

std::optional<ChatRuleAnswer> holiday(const std::string& sentence, const std::vector<Word>& words,
                                      const ChatRuleContext& c) {
  if (!hasWord(words, {"holiday", "holidays", "vacation", "break", "half-term"})) return std::nullopt;
  const LocalDateTime today = c.now.startOfDay();
  std::vector<LocalDateTime> dates = calendarDates(sentence, today);
  if (dates.empty())
    if (const auto day = firstDay(words, today)) dates.push_back(*day);
  std::string name = titleFrom(words, 0, words.size());
  if (name.empty()) name = "Holiday";
  if (dates.empty()) return ask("When does \"" + name + "\" start? Say it like \"" + name + " from 3 april to 17 april\".");
  const LocalDateTime start = dates.front();
  // A second date counts as the end only when it isn't before the start; otherwise the holiday is
  // one day long.
  const LocalDateTime end = dates.size() > 1 && dates[1] >= start ? dates[1] : start;
  return propose("I read that as the holiday \"" + name + "\" from " + dayLabel(start) + " to " + dayLabel(end) + ".",
                 "create_holiday", {{"name", name}, {"start_date", dateOnly(start)}, {"end_date", dateOnly(end)}});
}

std::optional<ChatRuleAnswer> subject(const std::vector<Word>& words) {
  const std::size_t at = indexOf(words, {"subject", "subjects"});
  if (at == words.size()) return std::nullopt;
  // Setting up several subjects is the subject form's job: offer a way to it.
  if (hasWord(words, {"setup"}) || (hasWord(words, {"set"}) && hasWord(words, {"up"})))
    return ChatRuleAnswer{.content = std::string(kRuleBased) + "Your subjects are added in the subject form: open it below.",
                          .actions = {ChatProposal{"setup_subjects", {{"title", "Set up your subjects"}}}}};
  // Without one of these words the mention of a subject isn't a request to add one, and the later
  // rules get the sentence.
  if (!hasWord(words, {"add", "create", "new"})) return std::nullopt;
  // "add subject Chemistry" has the name after the word and "add chemistry subject" before it, so
  // both sides are tried in that order.
  std::string name = titleFrom(words, at + 1, words.size(), {"called", "named"});
  if (name.empty()) name = titleFrom(words, 0, at, {"called", "named"});
  if (name.empty()) return ask("What is the subject called? Say it like \"add subject Chemistry\".");
  return propose("I read that as the subject \"" + name + "\".", "create_subject", {{"name", name}});
}

std::optional<ChatRuleAnswer> weeklyClass(const std::string& sentence, const std::vector<Word>& words,
                                          const ChatRuleContext& c) {
  const std::size_t at = indexOf(words, {"class", "classes", "lesson", "lessons", "lecture", "lectures", "seminar"});
  if (at == words.size()) return std::nullopt;
  std::string title;
  // A subject the student already has gives its stored spelling; failing that, the words before
  // "class" are tried and then those after it, as in "lesson in biology".
  if (const auto* named = subjectNamed(sentence, words, c.subjects)) title = storedText(*named, "name");
  if (title.empty()) title = titleFrom(words, 0, at);
  if (title.empty()) title = titleFrom(words, at + 1, words.size());
  if (title.empty()) return ask("Which subject is the class for? Say it like \"Biology class on Tuesdays at 9am\".");
  std::vector<std::string> days;
  if (hasWord(words, {"weekdays", "weekday"})) days = {"MON", "TUE", "WED", "THU", "FRI"};
  // Daily replaces the weekdays set; the loop then adds days named on their own and skips those
  // already there, so "weekdays and saturday" gives six.
  if (hasWord(words, {"daily"}) || sentence.find("every day") != std::string::npos)
    days = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  for (const auto& w : words)
    if (const int d = weekdayOf(w.key); d && std::ranges::find(days, kDayCodes[d - 1]) == days.end())
      days.push_back(kDayCodes[d - 1]);
  if (days.empty()) return ask("On which days is " + title + "? Say it like \"" + title + " class on Tuesdays at 9am\".");
  const auto clock = clockRange(sentence);
  if (!clock) return ask("What time does " + title + " start? Say it like \"" + title + " class on Tuesdays at 9am\".");
  const std::int64_t end = clock->end.value_or(clock->start + kHourMillis);
  // One proposal per day: the student can add them all at once, or adjust one day's times
  // (a class often starts at another time on another day) before adding them.
  ChatRuleAnswer answer;
  std::string dayNames;
  for (const auto& d : days) {
    if (!dayNames.empty()) dayNames += ", ";
    dayNames += d;
    answer.actions.push_back(ChatProposal{"create_class",
                                          {{"title", title},
                                           {"days", boost::json::array{boost::json::value(d)}},
                                           {"start_time", clockText(clock->start)},
                                           {"end_time", clockText(end)}}});
  }
  answer.content = kRuleBased + ("I read that as a weekly " + title + " class on " + dayNames + ", " +
                                 timeLabel(clock->start) + "–" + timeLabel(end) + ".") +
                   (days.size() > 1 ? " Add all the days, or adjust a day's times first." : " Check the details before adding it.");
  return answer;
}

std::optional<ChatRuleAnswer> exam(const std::string& sentence, const std::vector<Word>& words,
                                   const ChatRuleContext& c) {
  if (!hasWord(words, {"exam", "exams", "mock", "final", "finals", "midterm"})) return std::nullopt;
  const auto* named = subjectNamed(sentence, words, c.subjects);
  // The proposal carries the subject's id, so an exam can't be proposed for a subject the student
  // doesn't have; the question lists those there are.
  if (!named) {
    std::string names;
    for (const auto& s : c.subjects)
      if (s.is_object()) names += (names.empty() ? "" : ", ") + storedText(s.as_object(), "name");
    return ask(names.empty() ? "Which subject is the exam for? Add the subject first, like \"add subject Chemistry\"."
                             : "Which subject is the exam for? Your subjects: " + names + ".");
  }
  const std::string subjectName = storedText(*named, "name");
  const LocalDateTime today = c.now.startOfDay();
  std::optional<LocalDateTime> day = firstDay(words, today);
  if (const auto dates = calendarDates(sentence, today); !day && !dates.empty()) day = dates.front();
  if (!day) return ask("When is the " + subjectName + " exam? Say it like \"" + subjectName + " exam on 12 may at 9am\".");
  const auto clock = clockRange(sentence);
  if (!clock) return ask("What time does the " + subjectName + " exam start?");
  // An exam with no end lasts an hour: 9am gives 10am and 60 minutes.
  const std::int64_t endMillis = clock->end.value_or(clock->start + kHourMillis);
  const LocalDateTime start{day->date, clock->start}, end{day->date, endMillis};
  return propose("I read that as the " + subjectName + " exam on " + dayLabel(start) + ", " + timeLabel(clock->start) +
                     "–" + timeLabel(endMillis) + ".",
                 "create_exam",
                 {{"title", subjectName + " exam"}, {"subject_id", storedText(*named, "id")}, {"start_time", start.toIso()},
                  {"end_time", end.toIso()}, {"duration_minutes", (endMillis - clock->start) / 60000}});
}

std::optional<ChatRuleAnswer> studyTask(const std::string& sentence, const std::vector<Word>& words,
                                        const ChatRuleContext& c) {
  if (!std::ranges::any_of(words, [](const Word& w) { return isTaskWord(w.key); })) return std::nullopt;
  const LocalDateTime today = c.now.startOfDay();
  const std::size_t dueWord = indexOf(words, {"due"});
  // With "due" in the sentence, only the words after it give the day, so "friday quiz due monday"
  // is due on Monday; without it, all words are searched.
  std::optional<LocalDateTime> day = firstDay(words, today, dueWord < words.size() ? dueWord + 1 : 0);
  if (const auto dates = calendarDates(sentence, today); !day && !dates.empty()) day = dates.front();
  const auto clock = clockRange(sentence);
  std::string title = titleFrom(words, 0, dueWord);
  if (title.empty()) title = "New task";

  boost::json::object payload{{"title", title}};
  const boost::json::object* named = subjectNamed(sentence, words, c.subjects);
  // The suggested subject helps only when the sentence names none, and only if its id is among the
  // student's own subjects; an unknown id is ignored.
  if (!named && !c.suggestedSubjectId.empty())
    for (const auto& s : c.subjects)
      if (s.is_object() && storedText(s.as_object(), "id") == c.suggestedSubjectId) named = &s.as_object();
  if (named) {
    payload["subject_id"] = storedText(*named, "id");
    payload["subject_name"] = storedText(*named, "name");
  }
  std::string summary = "I read that as the task \"" + title + "\"";
  if (named) summary += " for " + storedText(*named, "name");
  // Without a day the payload has no start_time, even if a time was written. With a day, has_time
  // is true also for the 17:00 filled in by default.
  if (day) {
    const LocalDateTime due{day->date, clock ? clock->start : kDueMillisOfDay};
    payload["start_time"] = due.toIso();
    payload["has_time"] = true;
    summary += ", due " + dayLabel(due) + " at " + timeLabel(due.millisOfDay) + ".";
  } else {
    summary += ", without a due date.";
  }
  return propose(std::move(summary), "create_study_task", std::move(payload));
}

}  // namespace

ChatRuleAnswer answerFromRules(std::string_view message, const ChatRuleContext& context) {
  // `sentence` is lower-cased for the patterns and phrases, while `words` come from the message as
  // typed so that titles keep their capitals.
  const std::string sentence = asciiLower(message);
  const std::vector<Word> words = wordsOf(message);
  if (isSelfHarm(sentence)) {
    return {.content = "It sounds like you're going through a lot right now, and you don't have to handle it on your "
                       "own. Talking to someone can help — you can text or call a free, confidential line any time.",
            .actions = {},
            .outcome = "self_harm"};
  }
  // Must come before the intents: "what homework is due friday" contains task words and would
  // otherwise be proposed as a new task.
  if (isQuestion(sentence, words)) return answerQuestion(words, context);
  // studyTask goes last because its words are so common: "mark essay done" and "biology lab class
  // on tuesdays at 9am" would both become new tasks if it were asked first.
  if (auto a = markDone(words, context)) return *a;
  if (auto a = moveTask(sentence, words, context)) return *a;
  if (auto a = holiday(sentence, words, context)) return *a;
  if (auto a = subject(words)) return *a;
  if (auto a = weeklyClass(sentence, words, context)) return *a;
  if (auto a = exam(sentence, words, context)) return *a;
  if (auto a = studyTask(sentence, words, context)) return *a;
  return ask("I understand requests like \"maths homework due friday at 5pm\", \"biology class on tuesdays at 9am\", "
             "\"move essay to monday\", \"mark essay done\", \"add subject chemistry\" or \"easter holiday from 3 "
             "april to 17 april\". Type one and I'll propose it for you to accept.");
}

}  // namespace plannora
