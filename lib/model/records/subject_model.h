#pragma once
// SubjectModel: a subject with the name, colour ("#RRGGBB"), photo and icon shown with its
// classes, exams and tasks; the all-empty record stands for no subject. ManageSubjectResponseModel
// is the envelope of the subject list.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct SubjectModel {
  std::string id;
  std::string subjectId;
  std::string color;
  std::string title;  // "name"
  std::string photo;
  std::string icon;

  static SubjectModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  struct Changes {
    std::optional<std::string> icon;
  };
  SubjectModel copyWith(const Changes& changes) const;

  bool operator==(const SubjectModel&) const = default;
};

struct ManageSubjectResponseModel {
  bool success = false;
  std::string message;
  std::vector<SubjectModel> data;

  static ManageSubjectResponseModel fromJson(const boost::json::value& json);
  // Writes only "data".
  boost::json::object toJson() const;
  bool operator==(const ManageSubjectResponseModel&) const = default;
};

}  // namespace plannora
