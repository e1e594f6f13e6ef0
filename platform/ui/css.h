// Small helpers shared by the primitives' descriptions for the HTML renderer.
#pragma once

#include <string>

#include "platform/ui/geometry.h"

namespace plannora::ui::css {

// "12px", "12.5px"; infinite values are not lengths and give "".
std::string px(double v);
// "1px 2px 3px 4px" (top right bottom left).
std::string insets(const EdgeInsets& e);
// A plain number: "0.5", "2".
std::string num(double v);

}  // namespace plannora::ui::css
