/*
 * Translates widget families to and from their lower-case names, matched exactly, and names the
 * reload policies.
 */
#include "widgets/common/widget_timeline.h"

namespace plannora::widgets {

std::optional<WidgetFamily> widgetFamilyFromName(std::string_view name) {
  if (name == "small") return WidgetFamily::small;
  if (name == "medium") return WidgetFamily::medium;
  if (name == "large") return WidgetFamily::large;
  return std::nullopt;
}

std::string_view widgetFamilyName(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::small: return "small";
    case WidgetFamily::medium: return "medium";
    case WidgetFamily::large: return "large";
  }
  // Reached only for a value outside the enumerators; without a default in the switch, compilers
  // can warn about an unhandled family.
  return "small";
}

std::string_view reloadPolicyName(ReloadPolicy policy) { return policy == ReloadPolicy::never ? "never" : "atEnd"; }

}  // namespace plannora::widgets
