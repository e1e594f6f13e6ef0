/*
 * Builds the invitation link and hands a push to the relay for one user's registered device token;
 * an unknown user, or a token that is empty or ".", ends quietly without an error.
 */
#include "backend/parent/parent_connect_push.h"

#include "backend/push/push_relay.h"

namespace plannora {

std::string invitationDeepLink(const std::string& token) {
  return "https://plannora.app/#/?type=parent_connect_invite&token=" + token;
}

void pushToUser(Database& db, PushRelay& relay, const std::string& userId, const std::string& title,
                const std::string& body, boost::json::object data) {
  auto row = db.queryOne("SELECT fcm_token FROM users WHERE id = ?", {userId});
  if (!row) return;
  const std::string token = row->text(0);
  if (token.empty() || token == ".") return;
  relay.send(token, {{"title", title}, {"body", body}, {"data", std::move(data)}});
}

}  // namespace plannora
