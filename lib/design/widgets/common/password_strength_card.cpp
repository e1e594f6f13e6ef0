/*
 * Scores a candidate password on length, digit and symbol, and draws the score as a row of bars, a
 * label and a checklist. The scoring is a plain function of the text, so it can be used without
 * any widget. The card calls it afresh in each build and keeps nothing between builds; the bars,
 * label and checklist all read that one result, so they cannot disagree.
 */
#include "lib/design/widgets/common/password_strength_card.h"

#include <algorithm>
#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

using namespace ui;

PasswordStrength passwordStrength(const std::string& password) {
  PasswordStrength s;
  s.longEnough = utf8Length(password) >= 8;
  // The lambdas here and below take unsigned char because the cctype functions are undefined for
  // negative values, which a plain char can hold for non-ASCII bytes.
  s.hasNumber = std::any_of(password.begin(), password.end(), [](unsigned char c) { return std::isdigit(c); });
  s.hasSymbol = std::any_of(password.begin(), password.end(), [](unsigned char c) { return !std::isalnum(c); });
  const int met = int(s.longEnough) + int(s.hasNumber) + int(s.hasSymbol);
  // For example, "abc" meets nothing and fills 1, "abc1" meets one and fills 2, "abcdefg1" meets
  // two and fills 3, and "abcdef1!" fills all 4.
  s.segments = password.empty() ? 0 : met == 3 ? 4 : met + 1;
  switch (s.segments) {
    case 2: s.label = "FAIR"; break;
    case 3: s.label = "GOOD"; break;
    case 4: s.label = "STRONG"; break;
    default: s.label = "WEAK"; break;
  }
  return s;
}

Widget PasswordStrengthCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  const PasswordStrength s = passwordStrength(password);
  // Tested from the highest threshold down, so each colour needs only a lower bound. The last one
  // serves a score of 1; at 0 no bar is filled and it goes unused.
  const ui::Color filled = s.segments >= 4 ? ui::Color{0xFF2E9E5B} : s.segments >= 3 ? ui::Color{0xFF2196F3}
                       : s.segments >= 2 ? ui::Color{0xFFF5A623} : ui::Color{0xFFE5484D};
  std::vector<Widget> bars;
  for (int i = 0; i < 4; ++i) {
    bars.push_back(Expanded{.child = Container{
        .decoration = BoxDecoration{.color = i < s.segments ? filled : colors.outlineColor.withOpacity(0.3),
                                    .borderRadius = BorderRadius::circular(2)},
        .height = 4}});
  }
  // Both the mark and the colour change with the result, so a met criterion can be told apart
  // without relying on colour.
  auto check = [&](bool holds, const char* text) -> Widget {
    return Text{.data = std::string(holds ? "✓ " : "○ ") + text,
                .style = poppinsRegular12(context).merge({.color = holds ? colors.textColor : colors.secondaryTextColor})};
  };
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 8,
                      .children = {Row{.spacing = 6, .children = bars},
                                   Text{.data = "STRENGTH · " + s.label, .style = poppinsSemiBold12(context)},
                                   check(s.longEnough, "8+ characters"), check(s.hasNumber, "Number included"),
                                   check(s.hasSymbol, "Symbol included")}}};
}

}  // namespace plannora
