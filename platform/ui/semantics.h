// Semantics: what a subtree means to assistive technology and to tests (a label, a role,
// selected/enabled flags). Finders look labels up here; the HTML renderer writes aria-*.
// Threading: UI loop only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/render_element.h"

namespace plannora::ui {

// toggle is a switch; a tab sits in a tabList, an option in a listBox.
enum class SemanticsRole { none, button, link, header, image, textField, toggle, slider, tab, dialog, list, checkbox, option, tabList, listBox, group };

struct Semantics {
  Key key;
  std::string label;
  std::string hint;
  std::string value;
  SemanticsRole role = SemanticsRole::none;
  std::optional<bool> selected;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<bool> expanded;  // of a control that opens a panel, menu or tip: whether it is open
  bool excludeSemantics = false;  // hide the subtree's own semantics
  Widget child;
  // The node itself takes no room (display: contents); what it says lands on the element its
  // child draws, with the role its kind has and the states that role allows: aria-selected on a
  // tab or option, aria-checked on a switch or check box, aria-pressed on a button, aria-expanded on a
  // button or link that opens something.
  void describe(NodeDescription& d) const;
  void describeChild(NodeDescription& child) const;
};

}  // namespace plannora::ui
