// The push stand-in's routes: the device's connection collects its messages; a test hook (and
// the admin command, through the same relay) sends one to a user by e-mail.
//   GET  /push/messages?device_token=T   {"data": [{"message_id", "title", "body", "data"}]}
//   POST /__test/push {"email", "title"?, "body"?, "data"?: {text values}}   {"data": {"message_id"}}
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/push/push_relay.h"

namespace plannora {

namespace {

constexpr std::size_t kMaxText = 4096;

}  // namespace

std::string sendPushToUser(BackendServices& s, PushRelay& relay, const std::string& email,
                           const boost::json::object& request) {
  auto row = s.db.queryOne("SELECT fcm_token FROM users WHERE email = ?", {email});
  if (!row) throw notFound("No user with that e-mail");
  const std::string token = row->text(0);
  if (token.empty() || token == ".") throw conflict("The user has no device registered for pushes");
  boost::json::object message;
  if (auto title = optString(request, "title", kMaxText)) message["title"] = *title;
  if (auto body = optString(request, "body", kMaxText)) message["body"] = *body;
  boost::json::object data;
  if (const boost::json::object* given = optObject(request, "data")) {
    for (const auto& [key, value] : *given) {
      if (!value.is_string() || value.as_string().size() > kMaxText) throw badRequest("\"data\" values must be text");
      data[key] = value;
    }
  }
  message["data"] = std::move(data);
  return relay.send(token, std::move(message));
}

void registerPushRoutes(Router& r, BackendServices& s, PushRelay& relay) {
  r.get("/push/messages", Access::Public, [&relay](const httplib::Request& req, RequestContext&) {
    const std::string token = req.get_param_value("device_token");
    if (token.empty() || token.size() > kMaxText) throw badRequest("\"device_token\" is missing");
    return Reply{200, relay.take(token), "Success"};
  });
  if (!s.options.testHooks) return;
  r.post("/__test/push", Access::Public, [&s, &relay](const httplib::Request& req, RequestContext&) {
    auto body = parseJsonObject(req.body);
    const std::string id = sendPushToUser(s, relay, requireString(body, "email", 320), body);
    return Reply{200, boost::json::object{{"message_id", id}}, "Push sent"};
  });
}

}  // namespace plannora
