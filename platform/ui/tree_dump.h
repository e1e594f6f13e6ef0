// A plain-text dump of the element tree, one widget per line, indented by depth, with keys
// and the properties the primitives describe. For debugging and for failure messages.
//
//   Flex direction=vertical
//     RichText text="Save"
//
// Threading: UI loop only.
#pragma once

#include <string>

namespace plannora::ui {

class Element;

struct DumpOptions {
  bool primitivesOnly = false;  // skip stateless/stateful/inherited wrappers
  bool withRects = false;       // append the laid-out rectangle of primitives
};

std::string dumpTree(const Element& root, DumpOptions options = {});

}  // namespace plannora::ui
