#pragma once
// The bodies that create and update an exam, and the exam meta data inside them.
//
// A new exam is never pinned. An update writes "pinned" only when the caller knows it: an edit
// that leaves the pin alone must not unpin the exam.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

namespace plannora {

struct CustomExamMetaData {
  bool resit = false;
  std::string type;  // "Exam", "Test" or "Quiz"
  std::string mode;  // "inPerson" or "online"
  std::string module;
  std::string seat;
  std::string room;
  int duration = 0;  // minutes; written only when positive
  std::string onlineUrl;
  std::string platformName;
  std::string scoreType;  // "percent", "number" or "letter_grade"
  std::string score;
  std::string note;

  boost::json::object toJson() const;
  bool operator==(const CustomExamMetaData&) const = default;
};

struct ExamsParams {
  std::string entityType = "EXAM";
  std::string type;  // the editor sends "ONCE"
  CustomExamMetaData metaData;
  std::string startTime;
  std::string endTime;
  std::string subjectId;
  bool pinned = false;

  // "pinned" is always false: a new exam starts unpinned.
  boost::json::object toJson() const;
  bool operator==(const ExamsParams&) const = default;
};

struct ExamsUpdateParams {
  std::string id;
  std::string entityType = "EXAM";
  std::string type;
  CustomExamMetaData metaData;
  std::string startTime;
  std::string endTime;
  std::string subjectId;
  std::optional<std::string> childId;
  std::optional<bool> pinned;

  boost::json::object toJson() const;
  boost::json::object queryPrams() const;
  bool operator==(const ExamsUpdateParams&) const = default;
};

}  // namespace plannora
