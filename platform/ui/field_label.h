// FieldLabel: the label a form draws beside a text field, given to the field below it as its
// accessible name, so that a screen reader announces "Email" and not only the hint
// ("you@example.com"). A TextField inside takes the nearest one; a label drawn inside the field
// (InputDecoration::labelText) names it when there is none. Wrap one field in each.
//
//   FieldLabel{.label = "Email", .child = TextFormField{...}}
//
// Lifetime: a plain configuration. Threading: UI loop only.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace plannora::ui {

struct FieldLabel {
  Key key;
  std::string label;
  Widget child;
  bool updateShouldNotify(const FieldLabel& old) const { return label != old.label; }
  // The label of the nearest FieldLabel above `context` ("" without one); the caller rebuilds
  // when it changes.
  static std::string of(BuildContext& context);
};

}  // namespace plannora::ui
