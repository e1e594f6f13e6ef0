/*
 * Expands the header's icon list into one compile-time array that both functions read, so an icon
 * added there needs no edit here.
 */
#include "platform/ui/material_icons.h"

#include <algorithm>
#include <array>

namespace plannora::ui {

namespace {
#define PLANNORA_MATERIAL_ICON_ENTRY(constant, name, codePoint) MaterialIconName{name, codePoint},
constexpr std::array kMaterialIconEntries{PLANNORA_MATERIAL_ICONS(PLANNORA_MATERIAL_ICON_ENTRY)};
#undef PLANNORA_MATERIAL_ICON_ENTRY
}  // namespace

std::span<const MaterialIconName> materialIconTable() { return kMaterialIconEntries; }

std::string_view materialIconName(int codePoint) {
  // Scans in table order, so 0xe5ca gives "check", and if two entries shared a code point the
  // earlier name would win.
  auto it = std::ranges::find(kMaterialIconEntries, codePoint, &MaterialIconName::codePoint);
  return it == kMaterialIconEntries.end() ? std::string_view{} : it->name;
}

}  // namespace plannora::ui
