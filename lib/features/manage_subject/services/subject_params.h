#pragma once
// The records of the subject requests.
//
//   AddSubjectParams        create: "name", "color", "photo", "icon", each only when not empty
//   UpdateSubjectParams     update (the id travels in the path): "name" and "color" when not
//                           empty, "photo" always, "icon" always (null when empty: it clears
//                           the server's icon)
//   SubjectUsageParams      "subject_ids", "classes", "tasks", "exams", "classes_per_week"
//   SubjectUsageModel       the counts of one subject; a count that is missing or not a number
//                           reads as 0, the weekly range is absent when not given
//   AddSubjectResponseModel the answer to a create or an update
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/subject_model.h"

namespace plannora {

struct AddSubjectParams {
  std::string name, color, photo, icon;
  boost::json::object toJson() const;
  bool operator==(const AddSubjectParams&) const = default;
};

struct UpdateSubjectParams {
  std::string id;
  std::string name, color, photo, icon;
  boost::json::object toJson() const;
  bool operator==(const UpdateSubjectParams&) const = default;
};

struct SubjectUsageParams {
  std::vector<std::string> subjectIds;
  bool classes = false, tasks = false, exams = false, classesPerWeek = false;
  boost::json::object toJson() const;
  bool operator==(const SubjectUsageParams&) const = default;
};

struct SubjectUsageModel {
  std::string subjectId;
  int classes = 0, tasks = 0, exams = 0;
  std::optional<int> minClassesPerWeek, maxClassesPerWeek;
  static SubjectUsageModel fromJson(const boost::json::value& json);
  bool operator==(const SubjectUsageModel&) const = default;
};

struct AddSubjectResponseModel {
  bool success = false;
  std::string message;
  SubjectModel data;
  static AddSubjectResponseModel fromJson(const boost::json::value& json);
  bool operator==(const AddSubjectResponseModel&) const = default;
};

}  // namespace plannora
