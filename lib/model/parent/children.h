#pragma once
// Children: one student linked to a parent account, with the labels the parent portal shows.
// ChildSchedule / ChildScheduleData: the result type of the child-schedule query, of which
// only the empty value is ever built.
//
// Lifetime: plain values. Threading: any (linkedLabel reads clock()).
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct Children {
  std::string childId;
  std::string childName;
  std::string profilePicture;
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string grade;
  std::string school;
  std::vector<std::string> subjectColors;
  int subjectCount = 0;
  std::string createdAt;

  // "school_name" else "school"; "createdat" else "createdAt" else "created_at". "subjects"
  // gives the colours (a text as is, an object's "color" text) when it is a list, nothing
  // otherwise; "subject_count" when it is an integer, else the length of that list.
  static Children fromJson(const boost::json::value& json);

  // childName when firstName is empty, else firstName, a blank and lastName.
  std::string getChildName() const;
  // "" when createdAt does not parse; "Linked just now" within an hour (or in the future);
  // else "Linked " and the month and year ("Linked Mar 2025").
  std::string linkedLabel() const;
  // grade and school, the non-empty ones, joined by " · ".
  std::string gradeAndSchoolLabel() const;

  static const Children empty;
  bool operator==(const Children&) const = default;
};

struct ChildScheduleData {
  int task = 0;
  int exam = 0;
  int dataClass = 0;
  int holiday = 0;
  int extra = 0;
  std::string currentClass;
  bool operator==(const ChildScheduleData&) const = default;
};

struct ChildSchedule {
  ChildScheduleData data;
  bool operator==(const ChildSchedule&) const = default;
};

}  // namespace plannora
