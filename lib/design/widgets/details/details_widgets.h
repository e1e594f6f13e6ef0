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
#include "platform/ui/material_icons.h"

namespace plannora {

// The icon font's glyphs the detail pages draw.
namespace detail_icons {
inline const ui::IconData kBack{.codePoint = ui::material_icons::kArrowBack};
inline const ui::IconData kEdit{.codePoint = ui::material_icons::kEdit};
inline const ui::IconData kImage{.codePoint = ui::material_icons::kImage};
inline const ui::IconData kCalendar{.codePoint = ui::material_icons::kEvent};
inline const ui::IconData kClock{.codePoint = ui::material_icons::kSchedule};
inline const ui::IconData kRepeat{.codePoint = ui::material_icons::kRepeat};
inline const ui::IconData kInfo{.codePoint = ui::material_icons::kInfo};
inline const ui::IconData kCheck{.codePoint = ui::material_icons::kCheck};
inline const ui::IconData kExpandMore{.codePoint = ui::material_icons::kExpandMore};
inline const ui::IconData kExpandLess{.codePoint = ui::material_icons::kExpandLess};
inline const ui::IconData kAdd{.codePoint = ui::material_icons::kAdd};
inline const ui::IconData kLink{.codePoint = ui::material_icons::kLink};
inline const ui::IconData kMail{.codePoint = ui::material_icons::kEmail};
inline const ui::IconData kPerson{.codePoint = ui::material_icons::kPerson};
inline const ui::IconData kPlace{.codePoint = ui::material_icons::kPlace};
inline const ui::IconData kTimer{.codePoint = ui::material_icons::kTimer};
inline const ui::IconData kSeat{.codePoint = ui::material_icons::kEventSeat};
inline const ui::IconData kBeach{.codePoint = ui::material_icons::kBeachAccess};
inline const ui::IconData kOneEntry{.codePoint = ui::material_icons::kLooksOne};
inline const ui::IconData kWarning{.codePoint = ui::material_icons::kWarning};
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
