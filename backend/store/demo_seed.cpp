/*
 * Fills the database with a demo student, a timetable around the current date and a linked demo
 * parent. The student's account and data are written in one transaction, and the parent follows in
 * a second one. Accounts that already exist are left as they are, and their password comes back
 * empty because only its hash was stored. Dates are day offsets from today in UTC, so a new demo
 * has current entries whenever it is made.
 */
#include "backend/store/demo_seed.h"

#include "backend/schedule/local_date_time.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"
#include "backend/accounts/secrets.h"

namespace plannora {

namespace {

constexpr const char* kDemoEmail = "demo.student@example.com";
constexpr const char* kDemoParentEmail = "demo.parent@example.com";

struct DemoSubject {
  const char* name;
  const char* color;
  const char* icon;
  const char* room;
  const char* teacher;
};

constexpr DemoSubject kSubjects[] = {
    {"Mathematics", "#1E88E5", "📐", "B12", "Mr Patel"},   {"English", "#E53935", "📚", "A3", "Ms Rivera"},
    {"Biology", "#43A047", "🧬", "Lab 2", "Dr Okafor"},     {"History", "#FB8C00", "🏛️", "C7", "Mrs Lindqvist"},
    {"Art", "#8E24AA", "🎨", "Studio", "Mr Dubois"},
};

// One class slot of the two-week timetable: subject index, week letter, days, hours.
struct Slot {
  // Index into kSubjects, and so also into the ids made from it in seedDemo().
  int subject;
  const char* week;
  std::vector<std::string> days;
  int startHour, startMinute, endHour, endMinute;
};

// Years and terms share one table: an empty parentId is stored as NULL and marks a year, while a
// term carries the id of its year.
void insertYear(Database& db, const std::string& userId, const std::string& id, const std::string& parentId,
                const boost::json::object& doc, std::int64_t now) {
  db.exec("INSERT INTO academic_years(id, user_id, parent_id, json, created_at) VALUES (?,?,?,?,?)",
          {id, userId, parentId.empty() ? SqlValue(nullptr) : SqlValue(parentId), boost::json::serialize(doc), now});
}

// The demo parent, linked to the demo student, unless the parent exists (then it keeps its
// password and links). Answers the new password, or nothing.
std::string seedDemoParent(BackendServices& s, const std::string& studentId) {
  if (s.accounts.userIdByEmail(kDemoParentEmail)) return {};
  const std::string password = newToken().substr(0, 16);
  // Hashed before the transaction, since argon2id is slow on purpose and the writer would be
  // locked meanwhile.
  const std::string hash = hashPassword(password);
  const std::int64_t now = s.clock.nowMicros();
  // Account and link are written together. A parent saved without its link would stay unlinked,
  // because the check above skips a parent that exists.
  s.db.transaction([&] {
    const std::string parentId = s.accounts.createUser(kDemoParentEmail, hash, "Demo", "Parent", "email", "PARENT", true);
    s.db.exec("INSERT INTO parent_links(parent_id, student_id, connected_at) VALUES (?,?,?)", {parentId, studentId, now});
  });
  return password;
}

// Used after a new student is made and also when the student was already there, so a missing
// parent is added on a later start. Without a student the credentials come back unchanged.
DemoCredentials seedMissingDemoParent(BackendServices& s, DemoCredentials credentials) {
  if (auto student = s.accounts.userIdByEmail(kDemoEmail)) {
    credentials.parentEmail = kDemoParentEmail;
    credentials.parentPassword = seedDemoParent(s, *student);
  }
  return credentials;
}

}  // namespace

DemoCredentials seedDemo(BackendServices& s) {
  // The account exists from an earlier start: it keeps its password (and whatever the
  // student changed), which is never stored where it could be shown again.
  if (s.accounts.userIdByEmail(kDemoEmail)) return seedMissingDemoParent(s, {kDemoEmail, ""});
  // A fresh password when the account is made: the demo account never has a built-in one.
  const DemoCredentials credentials{kDemoEmail, newToken().substr(0, 16)};
  const std::string hash = hashPassword(credentials.password);
  const std::int64_t now = s.clock.nowMicros();
  const LocalDateTime today = wallTimeAt(now, "UTC").startOfDay();
  // Builds an ISO time from a day offset and a time of day in milliseconds: at(3, 10, 30) is three
  // days from today at ((10 * 60 + 30) * 60 + 0) * 1000 = 37,800,000 ms, which is 10:30.
  auto at = [&](int dayOffset, int hour = 0, int minute = 0, int second = 0) {
    return LocalDateTime{today.date + std::chrono::days{dayOffset}, ((hour * 60 + minute) * 60 + second) * 1000}.toIso();
  };

  s.db.transaction([&] {
    const std::string userId = s.accounts.createUser(kDemoEmail, hash, "Demo", "Student", "email", "USER", true);

    // The year, its two terms and a two-week rotation that starts with week A this week.
    const std::string yearId = newId();
    // Offset from today to this week's Monday: when weekday() answers 3, it is -2. The year starts
    // 56 days before that Monday, which is eight whole weeks or four full rotations, so a rotation
    // that began with week A is at week A again now.
    const int monday = 1 - today.weekday();
    insertYear(s.db, userId, yearId, "",
               {{"name", "Demo year"}, {"start_date", at(monday - 56)}, {"end_date", at(monday + 244)},
                {"rotation_schedule", "WEEK_ROTATION"}, {"no_of_weeks", 2}, {"number_of_days", 5},
                {"start_week", "WEEKA"}, {"start_day", "A"}, {"days", {"MON", "TUE", "WED", "THU", "FRI"}}},
               now);
    // The terms leave a gap between monday + 60 and monday + 74, and the second ends with the
    // year.
    insertYear(s.db, userId, newId(), yearId,
               {{"name", "Autumn term"}, {"start_date", at(monday - 56)}, {"end_date", at(monday + 60)}}, now);
    insertYear(s.db, userId, newId(), yearId,
               {{"name", "Spring term"}, {"start_date", at(monday + 74)}, {"end_date", at(monday + 244)}}, now);

    // Filled in the order of kSubjects, so one index finds the subject, its id and its slots.
    std::vector<std::string> subjectIds;
    for (const DemoSubject& subject : kSubjects) {
      subjectIds.push_back(newId());
      s.db.exec("INSERT INTO subjects(id, user_id, name, color, photo, icon, created_at) VALUES (?,?,?,?,'',?,?)",
                {subjectIds.back(), userId, subject.name, subject.color, subject.icon, now});
    }

    ScheduleStore store(s.db);
    auto add = [&](boost::json::object body) {
      // Runs inside the open transaction on the same thread, so anything read through s.db here
      // comes from the writer and includes the year and subjects inserted above.
      store.create(userId, normaliseDefinition(body, s.db, userId, "UTC"), now);
    };
    const Slot slots[] = {
        {0, "WEEKA", {"MON", "WED"}, 9, 0, 10, 0},   {1, "WEEKA", {"TUE", "THU"}, 10, 15, 11, 15},
        {2, "WEEKA", {"FRI"}, 11, 30, 12, 30},       {3, "WEEKB", {"MON", "WED"}, 9, 0, 10, 0},
        {4, "WEEKB", {"TUE", "THU"}, 13, 0, 14, 0},  {0, "WEEKB", {"FRI"}, 9, 0, 10, 0},
        {2, "WEEKA", {"MON"}, 13, 0, 14, 0},         {2, "WEEKB", {"THU"}, 10, 15, 11, 15},
    };
    // One class per subject, with the slots of both weeks.
    for (std::size_t subject = 0; subject < subjectIds.size(); ++subject) {
      // Gathers the slots of this subject from both weeks. Mathematics, index 0, gets two entries:
      // week A on Monday and Wednesday from 9:00 to 10:00, and week B on Friday at the same hours.
      boost::json::array rotational;
      for (const Slot& slot : slots) {
        if (slot.subject != static_cast<int>(subject)) continue;
        boost::json::array days;
        for (auto& d : slot.days) days.emplace_back(d);
        rotational.push_back({{"type", slot.week},
                              {"days", days},
                              {"start_time", at(monday - 56, slot.startHour, slot.startMinute)},
                              {"end_time", at(monday - 56, slot.endHour, slot.endMinute)}});
      }
      add({{"entity_type", "CLASS"}, {"type", "ROTATIONAL"}, {"rotation_type", "WEEK_ROTATION"},
           {"academic_year_id", yearId}, {"subject_id", subjectIds[subject]},
           {"meta_data", {{"room", kSubjects[subject].room}, {"teacher", kSubjects[subject].teacher}}},
           {"rotational_data", rotational}});
    }

    // Due dates lie around today: this one falls today at 17:00, the next two days ago and the
    // third in two days at 9:00.
    add({{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", subjectIds[0]}, {"due_date", at(0, 17)},
         {"task_has_time", true}, {"meta_data", {{"title", "Finish the algebra worksheet"}}}});
    add({{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", subjectIds[1]}, {"due_date", at(-2, 17)},
         {"meta_data", {{"title", "Read chapter 4 of the novel"}}}});  // overdue
    add({{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", subjectIds[2]}, {"due_date", at(2, 9)},
         {"meta_data", {{"title", "Write up the enzyme lab report"}}}});
    add({{"entity_type", "EXAM"}, {"type", "ONCE"}, {"subject_id", subjectIds[2]}, {"start_time", at(3, 9)},
         {"end_time", at(3, 10, 30)}, {"meta_data", {{"title", "Biology mid-term"}, {"room", "Hall"}}}});
    // 63 days are nine weeks, so the break runs from a Monday to the last second of that Friday,
    // within the gap between the two terms.
    add({{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"start_time", at(monday + 63)},
         {"end_time", at(monday + 67, 23, 59, 59)}, {"meta_data", {{"name", "Half-term break"}}}});
  });
  // Called after the commit, because the lookup of the student now runs outside the transaction
  // and sees only committed rows. If the server stops before the parent is made, the next start
  // adds it through the early return above.
  return seedMissingDemoParent(s, credentials);
}

}  // namespace plannora
