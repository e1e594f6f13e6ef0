/*
 * Builds the pinned bar of the Today tab and works out the initials for its avatar. On each build
 * the options come from the children and their colour slots, one of them is picked as the current
 * choice, and that pair feeds the dropdown on the left. The bar keeps no state: a new choice goes
 * out through onSelect, a tap on the avatar through onProfile, and the owner is expected to supply
 * the fields again.
 */
#include "lib/features/parent/today/widgets/today_app_bar.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/model/rules/string_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr double kProfileAvatarSize = 36;

// Skips leading spaces and tabs, then reads the lead byte to cut one whole UTF-8 character instead
// of one byte. For "é" the lead byte is 0xC3, below 0xE0, so two bytes are taken. Blank or empty
// text gives an empty string.
std::string firstLetter(const std::string& text) {
  std::size_t b = 0;
  while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
  if (b == text.size()) return "";
  const auto lead = static_cast<unsigned char>(text[b]);
  const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return capitalize(text.substr(b, n));
}

}  // namespace

std::string parentProfileInitials(const std::string& firstName, const std::string& lastName, const std::string& email) {
  std::string initials = firstLetter(firstName) + firstLetter(lastName);
  // One name is enough: with only a last name the result is a single letter, and the e-mail is not
  // consulted.
  if (!initials.empty()) return initials;
  return firstLetter(email);
}

Widget TodayAppBar::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const std::vector<StudentViewOption> options = buildStudentViewOptions(children, colourSlots);
  // The first option is the fallback: it stays selected when all students are viewed and also when
  // no option carries selectedStudentId. front() needs a non-empty list.
  StudentViewOption selected = options.front();
  if (!isViewingAllStudents)
    for (const auto& option : options)
      if (option.studentId == selectedStudentId) selected = option;
  Widget avatar = Semantics{
      .label = "Profile",
      .role = SemanticsRole::button,
      .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                               .onTap = onProfile,
                               .child = Container{.alignment = Alignment::center(),
                                                  .decoration = BoxDecoration{.color = c.avatarBackground,
                                                                              .shape = BoxShape::circle},
                                                  .width = kProfileAvatarSize,
                                                  .height = kProfileAvatarSize,
                                                  .child = Text{.data = profileInitials,
                                                                .style = themedFontStyle(context, "Poppins", FontWeight::w700, 13)
                                                                             .merge({.color = c.avatarText})}}}};
  return Container{.padding = EdgeInsets::symmetric(16, 0),
                   .color = backgroundColor,
                   .height = kTodayToolbarHeight,
                   .child = Row{.children = {StudentViewDropdown{.options = options, .selected = selected, .onChanged = onSelect},
                                             Spacer{}, avatar}}};
}

}  // namespace plannora
