#pragma once
// The parent profile's pieces, in the parent portal's colours:
//   ProfileHeader    the avatar (the picture, else the initials), the full name and the e-mail
//   ProfileMenuCard  a rounded card of ProfileMenuItems, each an icon, a title and a tap action,
//                    divided by thin lines
// profileInitials(): the first character of the trimmed first name, then that of the trimmed
// last name, each only when not empty. profileFullName(): both names joined by a blank, trimmed.
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace plannora {

std::string profileInitials(const std::string& firstName, const std::string& lastName);
std::string profileFullName(const std::string& firstName, const std::string& lastName);

struct ProfileHeader {
  ui::Key key;
  std::string picture;
  std::string firstName;
  std::string lastName;
  std::string email;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ProfileMenuItem {
  int icon = 0;  // a Material icon code point
  std::string title;
  std::function<void()> onTap;
};

struct ProfileMenuCard {
  ui::Key key;
  std::vector<ProfileMenuItem> items;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
