#include "lib/features/family_connect/invite_parent/invite_parent_cubit.h"

#include <cctype>

#include <fmt/format.h>

#include "lib/model/rules/utils.h"
#include "lib/services/parent_connect_push_link.h"
#include "lib/ui_common/copy_text.h"
#include "lib/ui_common/share_text.h"

namespace plannora {

std::string parentsSignUpLink() { return std::string(kWebAppAddress) + "#/?type=parents"; }

std::string defaultInviteParentMessage() {
  return "Hi! I'm using Plannora to keep track of my classes, homework and exams. Can you download the free app and "
         "sign up as a parent so you can follow my schedule and deadlines? Here's the link: " +
         parentsSignUpLink();
}

std::string encodeUriComponent(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out += static_cast<char>(c);
    else out += fmt::format("%{:02X}", c);
  }
  return out;
}

const std::vector<InviteParentShareModeModel>& InviteParentCubit::shareModes() {
  static const std::vector<InviteParentShareModeModel> modes{{"assets/icons/ic_message.png", "message"},
                                                             {"assets/icons/ic_email.png", "Email"},
                                                             {"assets/icons/ic_copy.png", "Copy"},
                                                             {"assets/icons/ic_more.png", "more"}};
  return modes;
}

void InviteParentCubit::tapMode(ui::BuildContext& context, const std::string& name) {
  const std::string text = message.text();
  // Whether the device could open the address is not examined: there is nothing to fall back to.
  if (name == "message") launch("invite parent: sms", Utils::openUrl("sms:?body=" + encodeUriComponent(text)));
  else if (name == "Email") launch("invite parent: mail", Utils::openUrl("mailto:?body=" + encodeUriComponent(text)));
  else if (name == "Copy") launch("invite parent: copy", copyText(context, text));
  else launch("invite parent: share", shareText(text));
}

void InviteParentCubit::shareInvite() { launch("invite parent: share", shareText(message.text())); }

void InviteParentCubit::copyLink(ui::BuildContext& context) { launch("invite parent: copy link", copyText(context, parentsSignUpLink())); }

}  // namespace plannora
