#pragma once
// The family-connect pushes: each goes to the device the account concerned registered, and to
// no one else; an account without a device gets nothing (the in-app lists show the same news).
// Sent after the change is committed, so a rolled-back request never announces anything.
//
//   PARENT_CONNECT_INVITATION  to the invited student's account: invitation_id, deep_link (the
//                              invitation link on the app's web address), parent_name,
//                              parent_email_masked
//   PARENT_CONNECT_ACCEPTED    to the parent: student_name, join_code_id or invitation_id
//   PARENT_CONNECT_DECLINED    to the parent: student_name, invited_email (invitations),
//                              join_code_id or invitation_id
//
// Threading: inside the caller's request.
#include <string>

#include <boost/json/object.hpp>

#include "backend/parent/parent_connect.h"

namespace plannora {

class PushRelay;

// The app's web link that opens an invitation with its token.
std::string invitationDeepLink(const std::string& token);

// Sends a family-connect push to the user's device, when the user has one.
void pushToUser(Database& db, PushRelay& relay, const std::string& userId, const std::string& title,
                const std::string& body, boost::json::object data);

}  // namespace plannora
