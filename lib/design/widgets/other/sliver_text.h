#pragma once
// SliverText: a text in a given style as a single-box sliver (a heading inside a scroll view's
// slivers, like the search screen's section titles).
//
//   CustomScrollView{.slivers = {SliverText{.text = "Recent", .style = poppinsBold16(context)}, list}}
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

struct SliverText {
  ui::Key key;
  std::string text;
  ui::TextStyle style;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
