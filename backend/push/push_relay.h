#pragma once
// PushRelay: the stand-in for the push service. A message sent to a user goes to the device
// token the user's app registered ("/user/update-fcm"); the device (the host) collects what
// waits for its token over its own connection, GET "/push/messages?device_token=T", and each
// message is handed out once. A user without a token ("" or "." once reminders are off) gets
// nothing.
//
// Messages wait in memory, at most kMaxWaiting per device (the oldest go first): a device that
// never connects cannot grow the server without bound.
//
// Lifetime: owned by the server. Threading: safe from any request thread.
//
//   relay.send("dev-token", {{"title", "Maths"}, {"body", "in 10 minutes"}, {"data", {...}}});
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include <boost/json.hpp>

namespace plannora {

class PushRelay {
 public:
  static constexpr std::size_t kMaxWaiting = 100;

  // Queues {"message_id", "title", "body", "data"} for the device; answers the message id.
  std::string send(const std::string& deviceToken, boost::json::object message);
  // What waits for the device, oldest first, and forgets it.
  boost::json::array take(const std::string& deviceToken);

 private:
  std::mutex mutex_;
  std::map<std::string, std::deque<boost::json::object>> waiting_;
  std::uint64_t nextId_ = 1;
};

}  // namespace plannora
