#pragma once
// The text styles and the few colours of the entry detail pages that the portal's colour set
// does not name (the follow-up chip's outline and fill, the note field). Every other colour is
// read from ParentPortalColors.
//
// Threading: UI loop only.
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/text_style.h"

namespace plannora::detail_style {

inline constexpr ui::Color kTagOutline{0xFFC2C9D6};
inline constexpr ui::Color kTagFill{0xFFEFF2F7};
inline constexpr ui::Color kNoteFill{0xFFEDF1F7};
inline constexpr ui::Color kNoteHint{0xFF98A0AE};
inline constexpr ui::Color kCheckOutline{0xFFD5DAE3};

// Poppins at `size` and `weight` in `color`.
ui::TextStyle text(ui::BuildContext& context, double size, int weight, ui::Color color);

// Material icon code points the pages draw.
inline constexpr int kArrowBack = 0xe5c4;
inline constexpr int kVisibility = 0xe8f4;
inline constexpr int kSchedule = 0xe8b5;
inline constexpr int kPlace = 0xe55f;
inline constexpr int kTopic = 0xea19;
inline constexpr int kEvent = 0xe878;
inline constexpr int kTimer = 0xe425;
inline constexpr int kCategory = 0xe574;
inline constexpr int kInfo = 0xe88f;
inline constexpr int kAdd = 0xe145;
inline constexpr int kFlag = 0xe153;
inline constexpr int kChevronRight = 0xe5cc;
inline constexpr int kCheck = 0xe5ca;

}  // namespace plannora::detail_style
