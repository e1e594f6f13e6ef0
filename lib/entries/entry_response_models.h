#pragma once
// What the backend answers to an entry create or update, as the service layer reads it.
// Readers are lenient (a missing key gives its default) but a value of the wrong JSON kind
// throws JsonTypeError, which the repository turns into a failure.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/schedule_item.h"

namespace plannora {

// An accepted class update; it carries nothing the app reads.
struct CreateResponseModel {
  static CreateResponseModel fromJson(const boost::json::value& json);
  bool operator==(const CreateResponseModel&) const = default;
};

// The answer to an exam create or update, or a holiday update: the envelope's flags and the
// entry as the backend stored it.
struct ExamsResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  ScheduleItem data = ScheduleItem::empty;

  static ExamsResponseModel fromJson(const boost::json::value& json);
  static const ExamsResponseModel empty;
  bool operator==(const ExamsResponseModel&) const = default;
};

// The same shape as the exam answer.
using HolidayUpdateResponseModel = ExamsResponseModel;

struct CustomTaskMetaData {
  std::string title;
  std::string description;
  std::string type;

  static CustomTaskMetaData fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const CustomTaskMetaData&) const = default;
};

struct TaskResponseData {
  std::string entityType;
  std::string subjectId;
  CustomTaskMetaData metaData;
  std::string type;
  bool isReoccuring = false;
  std::string dueDate;
  std::string startTime;
  std::string endTime;
  std::vector<std::string> days;

  static TaskResponseData fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  static const TaskResponseData empty;
  bool operator==(const TaskResponseData&) const = default;
};

struct TaskResponseModel {
  bool success = false;
  std::string path;
  int statusCode = -1;
  TaskResponseData data;

  static TaskResponseModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  static const TaskResponseModel empty;
  bool operator==(const TaskResponseModel&) const = default;
};

// An accepted extra-activity update; it carries nothing.
struct XtraResponseModel {
  static const XtraResponseModel empty;
  bool operator==(const XtraResponseModel&) const = default;
};

}  // namespace plannora
