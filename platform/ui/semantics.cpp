#include "platform/ui/semantics.h"

namespace plannora::ui {

void Semantics::describe(NodeDescription& d) const {
  d.css("display", "contents");
  static const char* roles[] = {"", "button", "link", "heading", "img", "textbox", "switch", "slider", "tab", "dialog", "list"};
  if (role != SemanticsRole::none) d.attr("role", roles[static_cast<int>(role)]);
  if (!label.empty()) d.attr("aria-label", label);
  if (selected) d.attr("aria-selected", *selected ? "true" : "false");
  if (enabled && !*enabled) d.attr("aria-disabled", "true");
  if (checked) d.attr("aria-checked", *checked ? "true" : "false");
  if (excludeSemantics) d.attr("aria-hidden", "true");
  if (!label.empty()) d.prop("label", "\"" + label + "\"");
}

}  // namespace plannora::ui
