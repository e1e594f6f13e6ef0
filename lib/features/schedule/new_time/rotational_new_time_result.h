#pragma once
// What the "New Time" sheet hands back: the slot it built and the slot's type (the day kind of
// a day rotation, or the week "WEEKA" .. "WEEKJ" of a week rotation). An empty slot with an
// empty type means the sheet did not validate and nothing is to be added.
//
// Lifetime: a plain value. Threading: any.
#include <string>

#include "lib/model/records/rotational_date.h"

namespace plannora {

struct RotationalNewTimeSelectedModelWithType {
  RotationalDate slot;
  std::string type;

  bool isEmpty() const { return type.empty() && slot == RotationalDate{}; }
  bool operator==(const RotationalNewTimeSelectedModelWithType&) const = default;
};

}  // namespace plannora
