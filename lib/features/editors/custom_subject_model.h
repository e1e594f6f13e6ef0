#pragma once
// CustomSubjectModel: a subject as the entry forms offer it in their subject picker (name,
// colour, subject id). The empty model means that no subject is chosen.
//
// Lifetime: a plain value. Threading: any.
#include <string>

#include "lib/model/records/subject_model.h"

namespace plannora {

struct CustomSubjectModel {
  std::string label;
  std::string color;
  std::string id;
  static CustomSubjectModel fromSubject(const SubjectModel& subject) { return {subject.title, subject.color, subject.id}; }
  static const CustomSubjectModel empty;
  bool operator==(const CustomSubjectModel&) const = default;
};
inline const CustomSubjectModel CustomSubjectModel::empty{};

}  // namespace plannora
