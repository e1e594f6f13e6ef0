#pragma once
// The text styles and the few colours of the entry detail pages that the portal's colour set
// does not name (the follow-up chip's outline and fill, the note field). Every other colour is
// read from ParentPortalColors.
//
// Threading: UI loop only.
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/text_style.h"
#include "platform/ui/material_icons.h"

namespace plannora::detail_style {

inline constexpr ui::Color kTagOutline{0xFFC2C9D6};
inline constexpr ui::Color kTagFill{0xFFEFF2F7};
inline constexpr ui::Color kNoteFill{0xFFEDF1F7};
inline constexpr ui::Color kNoteHint{0xFF98A0AE};
inline constexpr ui::Color kCheckOutline{0xFFD5DAE3};

// Poppins at `size` and `weight` in `color`.
ui::TextStyle text(ui::BuildContext& context, double size, int weight, ui::Color color);

// Material icon code points the pages draw.
inline constexpr int kArrowBack = ui::material_icons::kArrowBack;
inline constexpr int kVisibility = ui::material_icons::kVisibility;
inline constexpr int kSchedule = ui::material_icons::kSchedule;
inline constexpr int kPlace = ui::material_icons::kPlace;
inline constexpr int kTopic = ui::material_icons::kMenuBook;
inline constexpr int kEvent = ui::material_icons::kEvent;
inline constexpr int kTimer = ui::material_icons::kTimer;
inline constexpr int kCategory = ui::material_icons::kCategory;
inline constexpr int kInfo = ui::material_icons::kInfoOutline;
inline constexpr int kAdd = ui::material_icons::kAdd;
inline constexpr int kFlag = ui::material_icons::kFlag;
inline constexpr int kChevronRight = ui::material_icons::kChevronRight;
inline constexpr int kCheck = ui::material_icons::kCheck;

}  // namespace plannora::detail_style
