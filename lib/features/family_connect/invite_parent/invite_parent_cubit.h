#pragma once
// InviteParentCubit: the "Invite a parent" screen: the editable message (it starts as a
// request to install the app and sign up as a parent, ending with the parents' sign-up link)
// and the ways to send it.
//
//   tapMode("message")  opens "sms:?body=<message>"        the message percent-encoded as
//   tapMode("Email")    opens "mailto:?body=<message>"     a URI component
//   tapMode("Copy")     copies the message, then "Link copied"
//   tapMode(other)      the system share sheet with the message
//   shareInvite()       the system share sheet with the message
//   copyLink()          copies the sign-up link alone, then "Link copied"
//
// Every mode sends the message as it then stands. Nothing goes to the backend.
//
// Lifetime: registered by InviteParentDependencies while the route is shown; the message
// starts again from the default text with the next scope. Threading: UI loop only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cubit.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct InviteParentState {
  bool operator==(const InviteParentState&) const = default;
};

struct InviteParentShareModeModel {
  std::string icon;  // asset path
  std::string name;  // the mode's identifier, and its label as it stands
};

// "https://plannora.app/#/?type=parents".
std::string parentsSignUpLink();
// The initial message, ending with the parents' sign-up link.
std::string defaultInviteParentMessage();
// Percent-encodes everything but letters, digits and "-._~".
std::string encodeUriComponent(std::string_view text);

class InviteParentCubit final : public Cubit<InviteParentState> {
 public:
  InviteParentCubit() : Cubit(InviteParentState{}), message(defaultInviteParentMessage()) {}

  ui::TextEditingController message;
  static const std::vector<InviteParentShareModeModel>& shareModes();

  // The context is only read during the call (the copy's toast); the work runs in this cubit.
  void tapMode(ui::BuildContext& context, const std::string& name);
  void shareInvite();
  // Copies the parents' sign-up link alone, then "Link copied".
  void copyLink(ui::BuildContext& context);
};

}  // namespace plannora
