// Semantics: what a subtree means to assistive technology and to tests (a label, a role,
// selected/enabled flags). Finders look labels up here; the HTML renderer writes aria-*.
// Threading: UI loop only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/render_element.h"

namespace plannora::ui {

enum class SemanticsRole { none, button, link, header, image, textField, toggle, slider, tab, dialog, list };

struct Semantics {
  Key key;
  std::string label;
  std::string hint;
  std::string value;
  SemanticsRole role = SemanticsRole::none;
  std::optional<bool> selected;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  bool excludeSemantics = false;  // hide the subtree's own semantics
  Widget child;
  void describe(NodeDescription& d) const;
};

}  // namespace plannora::ui
