/*
 * Fetches waiting push messages from the backend and delivers them one by one, in the order of the
 * answer. tick() marks the shared state as busy and spawns collect(), which sends the request,
 * parses the answer with parsePushMessages() and hands over the result. The busy mark clears when
 * the round ends, and until then further ticks do nothing.
 */
#include "host/push_connection.h"

#include <boost/json.hpp>
#include "platform/core/clock.h"
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace plannora::host {

std::vector<PushMessage> parsePushMessages(std::string_view body) {
  std::vector<PushMessage> messages;
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(body, ec);
  if (ec || !parsed.is_object()) return messages;
  const boost::json::value* data = parsed.as_object().if_contains("data");
  if (!data || !data->is_array()) return messages;
  for (const auto& entry : data->as_array()) {
    if (!entry.is_object()) continue;
    const auto& o = entry.as_object();
    // A missing key and a value of another type both read as nullopt, so a numeric "message_id"
    // drops the entry while a numeric "title" only leaves the title unset.
    auto text = [&o](std::string_view key) -> std::optional<std::string> {
      const boost::json::value* v = o.if_contains(key);
      if (!v || !v->is_string()) return std::nullopt;
      return std::string(v->as_string());
    };
    auto id = text("message_id");
    if (!id) continue;
    PushMessage message{.messageId = *id, .title = text("title"), .body = text("body")};
    if (const boost::json::value* d = o.if_contains("data"); d && d->is_object())
      for (const auto& [key, value] : d->as_object())
        if (value.is_string()) message.data[std::string(key)] = std::string(value.as_string());
    messages.push_back(std::move(message));
  }
  return messages;
}

void PushConnection::tick() {
  if (state_->inFlight) return;
  state_->inFlight = true;
  // The round holds the state it uses; the client completes a request cut short as cancelled.
  spawn(clock().executor(), collect(state_), "push: collect messages");
}

Task<void> PushConnection::collect(std::shared_ptr<State> state) {
  // Clears the mark on each way out, early co_return and exception included; otherwise one failed
  // round would block all later ticks. The reference stays valid because the coroutine frame holds
  // `state` longer than this local.
  struct Done {
    State& s;
    ~Done() { s.inFlight = false; }
  } done{*state};
  const std::string token = state->push->token();
  if (token.empty() || state->backendUrl.empty()) co_return;
  // The token is escaped because characters such as "&" or "+" would change the query's meaning:
  // "a+b" is sent as "a%2Bb".
  HttpRequest request{.method = "GET",
                      .url = state->backendUrl + "/push/messages?device_token=" +
                             boost::urls::encode(token, boost::urls::unreserved_chars),
                      .connectTimeout = std::chrono::seconds(5),
                      .receiveTimeout = std::chrono::seconds(10)};
  auto sending = state->http->send(std::move(request));
  const HttpResult answer = co_await std::move(sending);
  if (!answer || answer->status != 200) co_return;
  for (const PushMessage& message : parsePushMessages(answer->body))
    state->push->deliver(message, PushDelivery::foreground);
}

}  // namespace plannora::host
