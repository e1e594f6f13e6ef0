#pragma once
// PNRScheduleMetaData: the kind-specific details of a calendar entry (class room and teacher,
// exam type, duration and score, task title, holiday or activity name and photo, ...).
//
// The reader matches "mode" and "score_type" by wire string, but the writer writes option
// identifier names, so a letter-grade score type is written "letterGrade" and read back as no
// score type, and a mode of none is written "none" and read back as In Person. The writer is
// used only where a structure holding the record is encoded generically; entry request bodies
// have their own metadata writers.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/model/records/mode_type_model.h"

namespace plannora {

struct PNRScheduleMetaData {
  std::string name;
  std::string photo;
  AllScheduleTaskType eventType = AllScheduleTaskType::none;
  ModeTypeModel mode = noneMode();
  std::string room;
  std::string module;
  std::string teacher;
  std::string onlineUrl;
  std::string teacherEmail;
  std::string seat;
  AllScheduleTaskType type = AllScheduleTaskType::none;
  bool resit = false;
  int duration = 0;
  std::string title;
  std::string details;
  std::string building;
  std::string description;
  std::string score;
  ScoreTypeModel scoreType = noneScoreType();
  std::string platformName;
  std::string note;
  // Where an activity takes place ("location"): a parent adding an event for a student gives it.
  std::string location;

  static PNRScheduleMetaData fromJson(const boost::json::value& json);
  // Every key present, options by identifier name.
  boost::json::object toJson() const;

  struct Changes {
    std::optional<std::string> description, details, name, photo, score;
    std::optional<ScoreTypeModel> scoreType;
    std::optional<std::string> title;
  };
  PNRScheduleMetaData copyWith(const Changes& changes) const;

  static const PNRScheduleMetaData empty;

  bool operator==(const PNRScheduleMetaData&) const = default;
};

}  // namespace plannora
