#pragma once
// AppIconModel: one launcher-icon design of the icon picker, and the fixed list of the eight
// designs in picker order (the first, "classic", is the default and the primary icon).
//
// Lifetime: the list is built once. Threading: any (read-only).
//
//   const AppIconModel& shown = appIconFor(co_await changer->alternateIconName());
#include <optional>
#include <string>
#include <vector>

namespace plannora {

struct AppIconModel {
  std::string nameKey;   // the text key of the display name
  std::string name;      // the English display name
  std::string asset;     // the picture of the design
  std::string subtitle;
  std::string iconName;  // the platform's alternate icon name
  bool operator==(const AppIconModel&) const = default;
};

// Classic, Gold, Back to School, Match Day '26', Sunny Days, Exam Mode, Dark mode, Black & White.
const std::vector<AppIconModel>& appIcons();
// The design whose iconName equals the name, else the first ("classic"; also for none).
const AppIconModel& appIconFor(const std::optional<std::string>& iconName);
// The picker tile's label: the name followed by " icon"; the classic tile reads "Classic".
std::string appIconTileLabel(const AppIconModel& icon);
// The profile's picture before the current icon is known.
inline constexpr const char* kCustomAppIconAsset = "assets/icons/ic_custom_app.svg";

}  // namespace plannora
