#pragma once
// Which entry a delete removes: one occurrence (onlyThisEvent, the occurrence id) or the whole
// series (the schedule id). A delete has no body.
//
// Lifetime: a plain value. Threading: any.
#include <string>

namespace plannora {

struct DeleteScheduleParams {
  std::string id;
  bool onlyThisEvent = false;
  bool operator==(const DeleteScheduleParams&) const = default;
};

}  // namespace plannora
