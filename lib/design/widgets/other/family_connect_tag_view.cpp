/*
 * Draws the strip naming the family member who added an entry, and works out the initials in its
 * badge. The name is split into words, whole characters are cut from them and the result is
 * upper-cased; the words are views into the caller's name, so it must stay alive until those
 * characters are copied. build() puts the initials beside the full name and the pill, adds a light
 * panel in the dark theme, and wraps everything under the hairline.
 */
#include "lib/design/widgets/other/family_connect_tag_view.h"

#include <cctype>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

namespace {

// The first `count` characters of a UTF-8 word (fewer when it is shorter).
std::string leadingCharacters(std::string_view word, int count) {
  std::size_t end = 0;
  for (int taken = 0; taken < count && end < word.size(); ++taken) {
    // Steps over the first byte, then over the continuation bytes (10xxxxxx) after it: for "É",
    // two bytes long, end goes from 0 to 2. Cutting between them would leave invalid UTF-8.
    ++end;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(word.substr(0, end));
}

std::string upperCased(const std::string& text) {
  std::string out;
  // Converts whole Unicode text, which a byte-wise toupper cannot do for "é". The fixed English
  // locale keeps the result the same on every device; Turkish rules would turn "i" into "İ". The
  // text may grow, as "ß" becomes "SS".
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getEnglish()).toUTF8String(out);
  return out;
}

std::vector<std::string_view> words(std::string_view name) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    std::size_t start = i;
    while (i < name.size() && !std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    // Trailing white space leaves start at the end of the name, and this test keeps that from
    // adding an empty word.
    if (i > start) out.push_back(name.substr(start, i - start));
  }
  return out;
}

}  // namespace

std::string familyMemberInitials(std::string_view name) {
  const std::vector<std::string_view> pieces = words(name);
  // front() and back() below need at least one word; a blank name ends here.
  if (pieces.empty()) return "";
  // Without this case the first and last word would be the same one, and "maria" would give "MM"
  // instead of "MA".
  if (pieces.size() == 1) return upperCased(leadingCharacters(pieces.front(), 2));
  return upperCased(leadingCharacters(pieces.front(), 1) + leadingCharacters(pieces.back(), 1));
}

Widget FamilyConnectTagView::build(BuildContext& context) const {
  // The tag's sizes are fixed logical pixels, not screen units.
  const TextStyle base = poppinsMedium12(context);
  // Merges over the base style, so the tag keeps its font while size, weight, line height and
  // colour are set per text.
  auto style = [&](FontWeight weight, double size, double height, Color color) {
    return base.merge({.fontSize = size, .fontWeight = weight, .color = color, .height = height});
  };
  Widget badge = Container{.alignment = Alignment::center(),
                           .decoration = BoxDecoration{.color = Color{0xFFE4EDFA}, .shape = BoxShape::circle},
                           .width = 24,
                           .height = 24,
                           .child = Text{.data = familyMemberInitials(name),
                                         .style = style(kFontBold, 10.5, 1.5238, Color{0xFF1B5FA8}),
                                         .maxLines = 1}};
  // One text with two spans, so the ellipsis cuts the line as a whole; the name's span changes
  // only weight and colour.
  Widget addedBy = Text{.style = style(FontWeight::w500, 12.5, 1.28, Color{0xFF5A6B82}),
                        .maxLines = 1,
                        .overflow = TextOverflow::ellipsis,
                        .span = TextSpan{.children = {TextSpan{.text = "Added by "},
                                                      TextSpan{.text = name,
                                                               .style = {.fontWeight = kFontBold, .color = Color{0xFF2B3B52}}}}}};
  Widget pill = Container{
      .padding = EdgeInsets{9, 4, 9, 4.75},
      .decoration = BoxDecoration{.color = Color{0xFFEEF4FD}, .borderRadius = BorderRadius::circular(8)},
      .child = Row{.mainAxisSize = MainAxisSize::min,
                   .spacing = 5,
                   .children = {CustomImageView{.imagePath = kIcon, .height = 11},
                                Text{.data = "FAMILY CONNECT",
                                     .style = style(kFontBold, 9.5, 1.4737, Color{0xFF1B77D2}).merge({.letterSpacing = 0.665}),
                                     .maxLines = 1}}}};
  // Badge, gap and pill take their own widths and the text gets the rest, so a long name is
  // shortened instead of pushing the pill out.
  Widget row = Row{.children = {badge, SizedBox{.width = 9}, Expanded{.child = addedBy}, pill}};
  // The tag keeps its one palette in both themes; on a dark card it brings the light surface
  // that palette is drawn for, or its dark texts would vanish into the card.
  if (Theme::of(context).brightness == Brightness::dark) {
    // Wraps the row before the outer container is added, so the hairline and the 12 pixels under
    // it stay outside the panel.
    row = Container{.padding = EdgeInsets::symmetric(10, 8),
                    .decoration = BoxDecoration{.color = kSurface, .borderRadius = BorderRadius::circular(12)},
                    .child = row};
  }
  return Container{
      .padding = EdgeInsets{0, 12, 0, 0},
      .decoration = BoxDecoration{.border = Border{.top = BorderSide{.color = Color{0xFFE8EEF6}, .width = 0.75}}},
      .width = kInfinity,
      .child = row};
}

}  // namespace plannora
