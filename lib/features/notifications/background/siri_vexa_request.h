#pragma once
// handleSiriVexaRequest: the assistant's voice shortcut, "pnrsiri://vexa?text=WHAT+WAS+SAID",
// run in a background process like a widget button. It sends what was said to the study
// assistant (POST "/chat/message" through the background client), carries out the pending
// entries the assistant proposes, one by one in their order (the subject set-up prompt is never
// carried out), and leaves one spoken reply for the shortcut in the app-group store under
// "_siri_reply" (replacing the last one):
//
//   nothing said (no "text", or only spaces)  "I didn't catch that. Try again?" (no request)
//   nobody signed in                          "Open PNR and sign in first, then try again."
//   no network                                "You're offline. Try again once you're connected."
//   the session was refused                   "Open PNR and sign in again, then try again."
//   any other failure                         "Something went wrong in PNR. Nothing was changed — try again?"
//   nothing to add                            the assistant's message, else
//                                             "I couldn't work out what to add. Try again?"
//   entries carried out                       summaryReply() of what was added and what failed
//
// Lifetime: everything comes in `context`; nothing is kept after it returns.
// Threading: the background process's loop.
//
//   co_await handleSiriVexaRequest("pnrsiri://vexa?text=maths%20homework%20friday", context);
#include <string>
#include <string_view>
#include <vector>

#include "lib/features/notifications/background/widget_interactivity_callback.h"

namespace plannora {

inline constexpr std::string_view kSiriReplyKey = "_siri_reply";

Task<void> handleSiriVexaRequest(std::string uri, WidgetCallbackContext context);

// One item as it is; otherwise all but the last joined by "; " and the last after " and " (the
// semicolons keep apart items that carry ", " before their time). None: "".
std::string joinNatural(const std::vector<std::string>& items);
// "Done! Added A and B." and/or "I couldn't add C.", joined by one space.
std::string summaryReply(const std::vector<std::string>& added, const std::vector<std::string>& failed);

}  // namespace plannora
