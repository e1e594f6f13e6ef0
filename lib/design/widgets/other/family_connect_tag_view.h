#pragma once
// FamilyConnectTagView: the strip on an entry's details screen that says a family member added
// it: an initials badge, "Added by <name>" on one line, and a "FAMILY CONNECT" pill, under a
// hairline at the top. Its colours are the same in both themes; in the dark theme the strip
// sits on a light panel of its own (kSurface) so they stay readable on a dark card.
//
//   FamilyConnectTagView{.name = entry.parentUserInfo.name}
//
// Threading: UI loop only.
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct FamilyConnectTagView {
  static constexpr const char* kIcon = "assets/icons/ic_family_connect.png";
  static constexpr ui::Color kSurface{0xFFFFFFFF};  // the light card the tag's palette is drawn for

  ui::Key key;
  std::string name;
  ui::Widget build(ui::BuildContext& context) const;
};

// The badge's letters: the name trimmed and split at runs of white space; no piece gives "",
// one piece its first two characters, more pieces the first character of the first and of the
// last; upper-cased. Characters are whole UTF-8 sequences ("Émile" gives "ÉM").
std::string familyMemberInitials(std::string_view name);

}  // namespace plannora
