#pragma once
// StudentsItem: one linked student as the parent's lists and choosers hold it (name, a second
// text, id). Two entries are equal when their ids are: a student keeps its identity when its
// name changes, and two students of one name stay apart.
//
// Lifetime: plain values. Threading: any.
#include <string>

namespace plannora {

struct StudentsItem {
  std::string name;
  std::string secondary;
  std::string id;
  bool operator==(const StudentsItem& o) const { return id == o.id; }
};

}  // namespace plannora
