#pragma once
// ParentPortalColors: the parent portal's own theme extension, 69 named colours that every
// parent-portal screen draws with. Both app themes carry the same default set (a value-
// initialised ParentPortalColors); a theme without it still gets that set from the accessor.
//
//   const ParentPortalColors& colors = parentPortalColors(context);
//   Text{.data = "Today", .style = poppinsBold16(context).merge({.color = colors.ink})};
//
// The set: a navy ink on cool, near-white surfaces with one calm blue accent; status pairs
// (strong colour + soft fill); the kind tags of entries; the tab bar; and six student
// palettes, picked by a student's position modulo 6 (avatar background, avatar and pill text,
// pill background, pill dot).
//
// Lifetime: an immutable value. Threading: any (the accessor: UI loop only).
#include <cstddef>

#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora {

// Every colour: name, value (#AARRGGBB), in slot order.
#define PLANNORA_PARENT_PORTAL_COLORS(X)                                                         \
  /* surfaces */                                                                                  \
  X(background, 0xFFF1F5FC) X(surface, 0xFFFFFFFF) X(surfaceMuted, 0xFFE8EDF5)                   \
  X(surfaceTint, 0xFFEDF2FB) X(sheetBackground, 0xFFFFFFFF) X(cardBorder, 0xFFD5DAE3)            \
  X(divider, 0xFFEEF0F4) X(track, 0xFFD7DFEE)                                                     \
  /* text */                                                                                      \
  X(ink, 0xFF15264A) X(inkSecondary, 0xFF5F6B84) X(inkMuted, 0xFF8B8E99) X(inkSubtle, 0xFF7A8194) \
  X(onAccent, 0xFFFFFFFF) X(placeholder, 0xFFA3ABBC)                                              \
  /* accent */                                                                                    \
  X(accent, 0xFF5481C7) X(accentStrong, 0xFF2E579A) X(accentSoft, 0xFFC7D6EE)                    \
  X(accentTint, 0xFFDBE5F4) X(focusRing, 0x805481C7)                                              \
  /* the signed-in parent's avatar */                                                             \
  X(avatarBackground, 0xFF15264A) X(avatarText, 0xFFFFFFFF)                                       \
  /* elevation: card shadow (ink at 9 %), modal veil (ink at 40 %) */                             \
  X(shadow, 0x1715264A) X(veil, 0x6615264A)                                                       \
  /* status pairs */                                                                              \
  X(success, 0xFF3F9C63) X(successSoft, 0xFFDCF2E3) X(warning, 0xFFBA8113)                       \
  X(warningSoft, 0xFFF9ECCD) X(danger, 0xFFC75B49) X(dangerSoft, 0xFFFBE3DC)                     \
  X(alert, 0xFFC46A5C) X(alertSoft, 0xFFFBE4DF) X(reminder, 0xFFB07A1E) X(reminderSoft, 0xFFF6EBD2) \
  /* entry kind tags */                                                                           \
  X(classTag, 0xFF15264A) X(classTagSoft, 0xFFE8EDF5) X(examTag, 0xFFC75B49)                     \
  X(examTagSoft, 0xFFFBE3DC) X(taskTag, 0xFF5481C7) X(taskTagSoft, 0xFFEDF2FB)                   \
  /* tab bar */                                                                                   \
  X(tabActive, 0xFF15264A) X(tabInactive, 0xFF8B8E99) X(badge, 0xFFC75B49) X(badgeText, 0xFFFFFFFF) \
  /* outlines */                                                                                  \
  X(outline, 0xFFCBD2DE) X(disabled, 0xFFB8BFCC)                                                  \
  /* student palettes */                                                                          \
  X(studentBlueBackground, 0xFFC7D6EE) X(studentBlueInk, 0xFF2E579A)                              \
  X(studentBlueSoft, 0xFFE6EFFB) X(studentBlueDot, 0xFF5481C7)                                    \
  X(studentGreenBackground, 0xFFD7E3DA) X(studentGreenInk, 0xFF3D5C45)                            \
  X(studentGreenSoft, 0xFFE9F1EB) X(studentGreenDot, 0xFF6E9A7C)                                  \
  X(studentVioletBackground, 0xFFDDD5EF) X(studentVioletInk, 0xFF5B3F8A)                          \
  X(studentVioletSoft, 0xFFEEE9F8) X(studentVioletDot, 0xFF8B6DB5)                                \
  X(studentTealBackground, 0xFFC8E3DF) X(studentTealInk, 0xFF2A6B60)                              \
  X(studentTealSoft, 0xFFE5F4F2) X(studentTealDot, 0xFF4A9B8E)                                    \
  X(studentRoseBackground, 0xFFEDD4DF) X(studentRoseInk, 0xFF7A2852)                              \
  X(studentRoseSoft, 0xFFF7E8EE) X(studentRoseDot, 0xFFB0527A)                                    \
  X(studentSandBackground, 0xFFE5D9C5) X(studentSandInk, 0xFF6B4E20)                              \
  X(studentSandSoft, 0xFFF2EBDE) X(studentSandDot, 0xFFA07840)

struct ParentPortalColors {
#define PLANNORA_PARENT_PORTAL_FIELD(name, argb) ui::Color name{argb};
  PLANNORA_PARENT_PORTAL_COLORS(PLANNORA_PARENT_PORTAL_FIELD)
#undef PLANNORA_PARENT_PORTAL_FIELD

  // How many named colours the set has.
  static constexpr std::size_t kCount = 0
#define PLANNORA_PARENT_PORTAL_COUNT(name, argb) +1
      PLANNORA_PARENT_PORTAL_COLORS(PLANNORA_PARENT_PORTAL_COUNT);
#undef PLANNORA_PARENT_PORTAL_COUNT

  // The constant default set both themes carry.
  static const ParentPortalColors& defaults();

  // One student palette, by the student's position in a list (taken modulo 6).
  struct StudentPalette {
    ui::Color background, ink, soft, dot;
    bool operator==(const StudentPalette&) const = default;
  };
  StudentPalette studentPalette(std::size_t position) const;

  bool operator==(const ParentPortalColors&) const = default;
};

// The ambient theme's ParentPortalColors, or the default set when the theme carries none.
const ParentPortalColors& parentPortalColors(ui::BuildContext& context);

}  // namespace plannora
