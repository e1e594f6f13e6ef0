#pragma once
// The pieces every entry detail page shares:
//   DetailsAppBarViewV2        the row across the top of a detail header: back on the left;
//                              on the right, 6 apart, the photo pill ("Change photo" when the
//                              entry has a picture, "Add photo" when not) and the edit button,
//                              each only when asked for
//   EntityTypeDisplayContainer a pill-shaped kind label in #0093F4 on the same colour at 10 %
//   DetailsCard                a rounded card with an optional heading
//   DetailsNotesCard           "Notes" and the text
//   DetailsBusyOverlay         the dimmed full-screen layer with a centred progress indicator
//   DetailsHeader              a header picture (or the gradient) under a dark gradient
//
//   DetailsAppBarViewV2{.showEditButton = true, .onEdit = edit}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/build_context.h"
#include "platform/ui/icon.h"
#include "platform/ui/widget.h"

namespace plannora {

// The icon font's glyphs the detail pages draw.
namespace detail_icons {
inline const ui::IconData kBack{.codePoint = 0xE5C4};
inline const ui::IconData kEdit{.codePoint = 0xE3C9};
inline const ui::IconData kImage{.codePoint = 0xE3F4};
inline const ui::IconData kCalendar{.codePoint = 0xE878};
inline const ui::IconData kClock{.codePoint = 0xE8B5};
inline const ui::IconData kRepeat{.codePoint = 0xE040};
inline const ui::IconData kInfo{.codePoint = 0xE88E};
inline const ui::IconData kCheck{.codePoint = 0xE5CA};
inline const ui::IconData kExpandMore{.codePoint = 0xE5CF};
inline const ui::IconData kExpandLess{.codePoint = 0xE5CE};
inline const ui::IconData kAdd{.codePoint = 0xE145};
inline const ui::IconData kLink{.codePoint = 0xE157};
inline const ui::IconData kMail{.codePoint = 0xE0BE};
inline const ui::IconData kPerson{.codePoint = 0xE7FD};
inline const ui::IconData kPlace{.codePoint = 0xE55F};
inline const ui::IconData kTimer{.codePoint = 0xE425};
inline const ui::IconData kSeat{.codePoint = 0xE903};
inline const ui::IconData kBeach{.codePoint = 0xEB3E};
inline const ui::IconData kOneEntry{.codePoint = 0xE400};
inline const ui::IconData kWarning{.codePoint = 0xE002};
}  // namespace detail_icons

struct DetailsAppBarViewV2 {
  ui::Key key;
  bool showEditButton = true;
  bool showPhotoButton = false;
  bool hasPicture = false;
  std::function<void()> onEdit;
  std::function<void()> onPhoto;
  ui::Widget build(ui::BuildContext& context) const;
};

struct EntityTypeDisplayContainer {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DetailsCard {
  ui::Key key;
  std::string heading;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DetailsNotesCard {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DetailsBusyOverlay {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

// The header of a detail page: the picture (cover) when `photo` is a non-empty address, else
// the theme's header gradient; a dark gradient over it; `top` at the top and `bottom` at the
// bottom, over a `height` tall box.
struct DetailsHeader {
  ui::Key key;
  std::string photo;
  double height = 230;
  ui::Widget top;
  ui::Widget bottom;
  ui::Widget build(ui::BuildContext& context) const;
};

// The subject name with its first word capitalised ("maths lab" -> "Maths lab").
std::string capitalizeFirstWord(const std::string& text);

}  // namespace plannora
