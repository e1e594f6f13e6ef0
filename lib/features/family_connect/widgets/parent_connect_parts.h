#pragma once
// Small pieces the family-connect screens share: the initials circle, the round header button,
// the caps section label, the tinted icon tile, and the confirmation sheet.
//
//   ConnectInitialsCircle{.name = invite.name}
//   auto sure = co_await showParentConnectConfirmSheet(context, "Remove Dana?", body, "Remove");
//
// The sheet completes with true on the confirm button, false on "Go back", none when it is
// dismissed otherwise.
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/task.h"
#include "platform/ui/color.h"
#include "platform/ui/widget.h"
#include "platform/ui/material_icons.h"

namespace plannora {

inline constexpr int kConnectCloseIcon = ui::material_icons::kClose;  // close
inline constexpr int kConnectBackIcon = ui::material_icons::kArrowBack;   // arrow_back

struct ConnectInitialsCircle {
  ui::Key key;
  std::string name;
  double size = 44;
  bool filled = true;  // accent fill, white letters; otherwise accent letters on a 20 % tint
  ui::Widget build(ui::BuildContext& context) const;
};

// A 40-point round button with an icon; the tooltip is also its accessible name.
struct ConnectRoundButton {
  ui::Key key;
  int icon = kConnectCloseIcon;
  std::string tooltip;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ConnectCapsLabel {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

// Title, body at 1.5 line height, the primary confirm button and a centred "Go back".
struct ParentConnectConfirmSheet {
  ui::Key key;
  std::string title;
  std::string body;
  std::string confirmLabel;
  ui::Widget build(ui::BuildContext& context) const;
};

Task<std::optional<bool>> showParentConnectConfirmSheet(ui::BuildContext& context, std::string title, std::string body,
                                                        std::string confirmLabel);
// "Decline {name}’s invite?" with "Nothing is shared. {name} will see that you didn’t accept,
// and can send a new invite later." and "Decline".
Task<std::optional<bool>> showParentConnectDeclineSheet(ui::BuildContext& context, const std::string& name);

}  // namespace plannora
