/*
 * Reads a study task out of a typed sentence by word lists and simple matching. The sentence is
 * split into words once, and a word from the task list decides whether it goes further or gets the
 * fixed help reply. The first "due" then divides the words: the title comes from those before it,
 * the date from those after it. Without a "due", both are read from the whole sentence, and the
 * date reader flags the words it used so that the title can leave them out. The subject is matched
 * separately against the caller's list, and the reply text is built last from what was found.
 */
#include "backend/chat_rules.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace plannora {

namespace {

// 17:00 as milliseconds after midnight: 61,200,000.
constexpr std::int64_t kDueMillisOfDay = 17LL * 3600 * 1000;

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters because std::tolower is undefined for negative values, which bytes above 0x7F
  // have where char is signed.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Words of the sentence as typed (letters, digits, '-' and '\'' kept), with their lower-case form.
struct Word {
  // Rules compare key; titles are built from text, so the user's own capitals survive.
  std::string text, key;
};

// Any other character ends a word and is dropped: "Maths, due fri." gives "Maths", "due" and
// "fri".
std::vector<Word> wordsOf(std::string_view message) {
  std::vector<Word> words;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) words.push_back({current, lower(current)});
    current.clear();
  };
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters; keeping them stops an accented
    // word from being split in the middle.
    if (std::isalnum(u) || c == '-' || c == '\'' || u >= 0x80) current += c;
    else flush();
  }
  // The last word has no separator after it, so it is added here.
  flush();
  return words;
}

// 1 = Monday .. 7 = Sunday, 0 when the word names no weekday.
int weekdayOf(const std::string& key) {
  static const std::array<std::vector<std::string>, 7> names{{{"mon", "monday"},
                                                               {"tue", "tues", "tuesday"},
                                                               {"wed", "weds", "wednesday"},
                                                               {"thu", "thur", "thurs", "thursday"},
                                                               {"fri", "friday"},
                                                               {"sat", "saturday"},
                                                               {"sun", "sunday"}}};
  for (std::size_t d = 0; d < names.size(); ++d)
    for (const auto& n : names[d])
      if (key == n) return static_cast<int>(d) + 1;
  return 0;
}

// Matches whole words only, which is why plural forms such as "problems" have entries of their
// own. "due" is in the list, so "due tomorrow" alone already counts as a task.
bool isTaskWord(const std::string& key) {
  static const std::vector<std::string> nouns{
      "due",        "homework", "assignment", "essay",   "project", "worksheet",    "write-up", "writeup",
      "lab",        "report",   "coursework", "revise",  "revision", "test",        "quiz",     "exam",
      "reading",    "presentation", "problem", "problems", "exercise", "exercises", "submit",   "hand-in"};
  for (const auto& n : nouns)
    if (key == n) return true;
  return false;
}

// Words that are trimmed from the two ends of a title but kept inside it, as in "Lab report for
// biology".
bool isFiller(const std::string& key) {
  return key == "is" || key == "by" || key == "on" || key == "for" || key == "the" || key == "at" || key == "this" ||
         key == "next" || key == "in" || key == "and";
}

struct DateRead {
  std::optional<LocalDateTime> due;
  // Has one entry per word of the sentence, so it can be indexed like the word list.
  std::vector<bool> used;  // words that belong to the date phrase
};

// Scans from the given word and stops at the first date phrase it can read, so "friday or monday"
// gives Friday. When none is found, due stays empty and no word is flagged.
DateRead readDue(const std::vector<Word>& words, std::size_t from, const LocalDateTime& today) {
  DateRead read;
  read.used.assign(words.size(), false);
  auto at = [&](int days) { return LocalDateTime{today.date + std::chrono::days{days}, kDueMillisOfDay}; };
  for (std::size_t i = from; i < words.size() && !read.due; ++i) {
    const std::string& k = words[i].key;
    if (k == "today" || k == "tonight") {
      read.due = at(0);
    } else if (k == "tomorrow" || k == "tmrw" || k == "tmr") {
      read.due = at(1);
    } else if (const int weekday = weekdayOf(k)) {
      // Adding 7 keeps the remainder from going negative. On a Tuesday (2), Friday (5) gives 3 and
      // Monday (1) gives 6.
      int ahead = (weekday - today.weekday() + 7) % 7;
      // Naming today's weekday means the one a week later, not today.
      if (ahead == 0) ahead = 7;
      read.due = at(ahead);
    } else if (k == "week" && i > 0 && words[i - 1].key == "next") {
      read.due = at(7);
      read.used[i - 1] = true;
    } else if (k == "in" && i + 2 < words.size() && (words[i + 2].key == "days" || words[i + 2].key == "day")) {
      int n = 0;
      const std::string& digits = words[i + 1].key;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      // The whole word must be a number from 0 to 366. "3rd" stops before its end and a huge
      // number sets ec, so both leave the date unset and the scan goes on.
      if (ec == std::errc{} && end == digits.data() + digits.size() && n >= 0 && n <= 366) {
        read.due = at(n);
        read.used[i + 1] = read.used[i + 2] = true;
      }
    }
    if (read.due) read.used[i] = true;
  }
  return read;
}

// Builds the title from the words before end that are not part of the date. "Homework on friday"
// loses "friday" as a date word, then "on" as a trailing filler, which leaves "Homework".
std::string trimmedTitle(const std::vector<Word>& words, const std::vector<bool>& skip, std::size_t end) {
  std::vector<const Word*> kept;
  for (std::size_t i = 0; i < end; ++i)
    if (!skip[i]) kept.push_back(&words[i]);
  while (!kept.empty() && isFiller(kept.back()->key)) kept.pop_back();
  std::size_t first = 0;
  while (first < kept.size() && isFiller(kept[first]->key)) ++first;
  std::string title;
  for (std::size_t i = first; i < kept.size(); ++i) {
    if (!title.empty()) title += ' ';
    title += kept[i]->text;
  }
  // Only an ASCII letter is raised; a title that starts with another character stays as typed.
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}

// Whether a word of the sentence names the subject: the whole name appears, or a word shares
// its first four letters with the name's first word ("maths" and "Mathematics").
bool namesSubject(const std::string& sentence, const std::vector<Word>& words, const std::string& name) {
  const std::string key = lower(name);
  // An empty name would be found in every sentence, so it must not match.
  if (key.empty()) return false;
  if (sentence.find(key) != std::string::npos) return true;
  const std::vector<Word> nameWords = wordsOf(name);
  // A first word shorter than four bytes is too short for the stem comparison, so such a name
  // matches only in full.
  if (nameWords.empty() || nameWords[0].key.size() < 4) return false;
  const std::string stem = nameWords[0].key.substr(0, 4);
  for (const auto& w : words)
    if (w.key.size() >= 4 && w.key.compare(0, 4, stem) == 0) return true;
  return false;
}

// A missing key and a value that is not a string both read as "".
std::string text(const boost::json::object& o, const char* key) {
  if (const auto* v = o.if_contains(key); v && v->is_string()) return std::string(v->as_string());
  return {};
}

std::string dayLabel(const LocalDateTime& day) {
  static const char* weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
  const auto ymd = day.ymd();
  // weekday() and month() count from 1 and the arrays from 0, hence the two subtractions.
  return std::string(weekdays[day.weekday() - 1]) + " " + std::to_string(static_cast<unsigned>(ymd.day())) + " " +
         months[static_cast<unsigned>(ymd.month()) - 1];
}

}  // namespace

ChatRuleAnswer answerFromRules(std::string_view message, const LocalDateTime& now, const boost::json::array& subjects,
                               std::string_view suggestedSubjectId) {
  const std::vector<Word> words = wordsOf(message);
  bool looksLikeTask = false;
  // words.size() stands for "no due in the sentence"; as an end index it also lets the title use
  // all the words.
  std::size_t dueWord = words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    looksLikeTask = looksLikeTask || isTaskWord(words[i].key);
    if (words[i].key == "due" && dueWord == words.size()) dueWord = i;
  }
  if (!looksLikeTask) {
    return {.content = "I'm Plannora's rule-based study assistant, so I only understand tasks typed like "
                       "\"maths homework due friday\". Type one and I'll set it up for you.",
            .task = std::nullopt};
  }

  const LocalDateTime today = now.startOfDay();
  // The date is read after "due" when the sentence has one, else anywhere.
  DateRead date = readDue(words, dueWord < words.size() ? dueWord + 1 : 0, today);
  ChatRuleTask task;
  task.due = date.due;
  task.title = trimmedTitle(words, date.used, dueWord);
  if (task.title.empty()) task.title = "New task";

  const std::string sentence = lower(message);
  // The list order decides: the first subject that matches wins, even if a later one matches too.
  for (const auto& s : subjects) {
    if (!s.is_object()) continue;
    const auto& subject = s.as_object();
    if (namesSubject(sentence, words, text(subject, "name"))) {
      task.subjectId = text(subject, "id");
      task.subjectName = text(subject, "name");
      break;
    }
  }
  // The suggested id is only a fallback, and it is looked up in the list so that an unknown id is
  // dropped and the name comes from the user's own data.
  if (task.subjectId.empty() && !suggestedSubjectId.empty()) {
    for (const auto& s : subjects) {
      if (s.is_object() && text(s.as_object(), "id") == suggestedSubjectId) {
        task.subjectId = std::string(suggestedSubjectId);
        task.subjectName = text(s.as_object(), "name");
        break;
      }
    }
  }

  std::string content = "I'm a rule-based assistant: I read that as the task \"" + task.title + "\"";
  if (!task.subjectName.empty()) content += " for " + task.subjectName;
  content += task.due ? ", due " + dayLabel(*task.due) + "." : ", without a due date.";
  content += " Check the details before adding it.";
  // The task is moved out here, so the text above has to be finished first.
  return {.content = std::move(content), .task = std::move(task)};
}

}  // namespace plannora
