#include "platform/ui/semantics.h"

namespace plannora::ui {

namespace {

const char* ariaRole(SemanticsRole role) {
  switch (role) {
    case SemanticsRole::none: return "";
    case SemanticsRole::button: return "button";
    case SemanticsRole::link: return "link";
    case SemanticsRole::header: return "heading";
    case SemanticsRole::image: return "img";
    case SemanticsRole::textField: return "textbox";
    case SemanticsRole::toggle: return "switch";
    case SemanticsRole::slider: return "slider";
    case SemanticsRole::tab: return "tab";
    case SemanticsRole::dialog: return "dialog";
    case SemanticsRole::list: return "list";
    case SemanticsRole::checkbox: return "checkbox";
    case SemanticsRole::option: return "option";
    case SemanticsRole::tabList: return "tablist";
    case SemanticsRole::listBox: return "listbox";
    case SemanticsRole::group: return "group";
  }
  return "";
}

// Roles a user operates: they take the keyboard's focus.
bool isControl(std::string_view role) {
  return role == "button" || role == "link" || role == "switch" || role == "checkbox" || role == "tab" ||
         role == "option" || role == "slider";
}

}  // namespace

void Semantics::describe(NodeDescription& d) const {
  d.css("display", "contents");
  if (!label.empty()) d.prop("label", "\"" + label + "\"");
}

void Semantics::describeChild(NodeDescription& d) const {
  // The element under it may already be a control of its own (a tap area is a button).
  const std::string* given = d.attrValue("role");
  std::string role = ariaRole(this->role);
  if (role.empty() && given) role = *given;
  // A picture nobody named is decoration (a tap area showing it stays the control it is).
  const bool decoration = role == "img" && label.empty();
  if (decoration) role = given ? *given : "";
  // A dialog is announced by its name; one without a name is a plain box.
  if (role == "dialog" && label.empty()) role = given ? *given : "";
  // A selected state with no role that carries one: a button that stays pressed.
  if (role.empty() && selected) role = "button";
  // A name needs a role that may have one.
  if (role.empty() && !label.empty()) role = excludeSemantics ? "img" : "group";
  if (!role.empty()) d.setAttr("role", role);
  if (role == "heading" && !d.attrValue("aria-level")) d.setAttr("aria-level", "2");
  if (isControl(role) && !d.attrValue("tabindex") && (!enabled || *enabled)) d.setAttr("tabindex", "0");
  if (!label.empty()) d.setAttr("aria-label", label);
  if (selected) {
    if (role == "tab" || role == "option") d.setAttr("aria-selected", *selected ? "true" : "false");
    else if (role == "button") d.setAttr("aria-pressed", *selected ? "true" : "false");
  }
  if (checked) {
    if (role == "switch" || role == "checkbox" || role == "option") d.setAttr("aria-checked", *checked ? "true" : "false");
    else if (role == "button") d.setAttr("aria-pressed", *checked ? "true" : "false");
  }
  if (expanded && (role == "button" || role == "link" || role == "combobox"))
    d.setAttr("aria-expanded", *expanded ? "true" : "false");
  if (enabled && !*enabled) {
    d.setAttr("aria-disabled", "true");
    d.dropAttr("tabindex");
  }
  if (!value.empty() && role == "slider") d.setAttr("aria-valuenow", value);
  // An outer Semantics may have given a state its own role allowed (a pressed button) before an
  // inner one made the element a switch or check box: only the states the final role takes stay.
  if (role != "button") d.dropAttr("aria-pressed");
  if (role != "tab" && role != "option") d.dropAttr("aria-selected");
  if (role != "switch" && role != "checkbox" && role != "option") d.dropAttr("aria-checked");
  if (role != "button" && role != "link" && role != "combobox") d.dropAttr("aria-expanded");
  // Its own subtree is left out: a control or picture speaks by its label alone; a node with
  // nothing to say hides what it holds.
  if ((excludeSemantics || decoration) && label.empty() && role.empty()) d.setAttr("aria-hidden", "true");
}

}  // namespace plannora::ui
