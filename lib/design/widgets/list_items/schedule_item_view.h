#pragma once
// ScheduleItemView: the search result card. A tappable card 54 h tall (card colour, radius
// 12 r, a soft grey shadow, the press bounce) with the picture filling its end side (0.6 of
// the screen width, cover fit) and, over it at the start side, the text block: `title` in
// the accent blue above `subtitle`. With a picture the text block leaves 0.2 of the screen
// width free at the end; without one it spans the card.
//
//   ScheduleItemView{.title = "Maths", .subtitle = "Class", .image = subject.photo, .onTap = open}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct ScheduleItemView {
  ui::Key key;
  std::string title;
  std::string subtitle;
  std::string image;  // a picture path or URL; may be empty
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
