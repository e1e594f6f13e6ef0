/*
 * Holds the fixed list of icon designs and the two functions that read it: a lookup by platform
 * icon name and the label of a picker tile. The lookup returns a reference into the list, which is
 * built on first use and then lives as long as the program.
 */
#include "lib/features/account/app_icon_model.h"

namespace plannora {

const std::vector<AppIconModel>& appIcons() {
  // The first entry must stay the default, since appIconFor falls back to it.
  static const std::vector<AppIconModel> icons{
      {"classic", "Classic", "assets/icons/ic_launcher_classic.svg", "Free for everyone", "classic"},
      {"gold", "Gold", "assets/icons/ic_launcher_gold.svg", "Gold Icon", "gold"},
      {"backToSchool", "Back to School", "assets/icons/ic_launcher_bts.svg", "Back to School Icon", "bts"},
      {"matchDay26", "Match Day '26'", "assets/icons/ic_launcher_match.svg", "Seasonal · On now", "match"},
      {"sunnyDays", "Sunny Days", "assets/icons/ic_launcher_sunny.svg", "Sunny Days Icon", "sunny"},
      {"examMode", "Exam Mode", "assets/icons/ic_launcher_exam.svg", "Exam Mode Icon", "exam"},
      {"darkMode", "Dark mode", "assets/icons/ic_launcher_dark.svg", "Dark Mode Icon", "dark"},
      {"blackNWhite", "Black & White", "assets/icons/ic_launcher_bw.svg", "BW Icon", "bw"},
  };
  return icons;
}

// Matches iconName, not nameKey: "bts" finds Back to School, while "backToSchool" matches nothing
// and gives the first design.
const AppIconModel& appIconFor(const std::optional<std::string>& iconName) {
  for (const auto& icon : appIcons())
    if (iconName && icon.iconName == *iconName) return icon;
  return appIcons().front();
}

std::string appIconTileLabel(const AppIconModel& icon) {
  // The test is on nameKey, so a changed display name doesn't alter which tile goes without the
  // suffix.
  return icon.nameKey == "classic" ? icon.name : icon.name + " icon";
}

}  // namespace plannora
