// PushConnection: the phone's connection to the push service, as the host keeps it. Each
// tick() (the host calls it every few seconds on the loop) asks the backend for the messages
// waiting for this device's token (GET "/push/messages?device_token=T") and hands each to the
// App's push service as a message arriving in the foreground: the App is on screen beside the
// page, so it shows them as banners (the notification service draws them over the phone).
//
// A failed or malformed answer is skipped; the next tick asks again. One request at a time.
// The device token itself is never logged.
//
// Lifetime: a request in flight holds what it uses (shared), never this object.
// Threading: the loop.
//
//   PushConnection connection(http, backendUrl, push);
//   connection.tick();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "platform/device/http_client.h"
#include "platform/device/push_messaging.h"

namespace plannora::host {

// The messages of a "/push/messages" answer; malformed entries are left out.
std::vector<PushMessage> parsePushMessages(std::string_view body);

class PushConnection {
 public:
  PushConnection(std::shared_ptr<HttpClient> http, std::string backendUrl, std::shared_ptr<HeadlessPushMessaging> push)
      : state_(std::make_shared<State>(State{std::move(http), std::move(backendUrl), std::move(push)})) {}

  // Starts a round unless one is still running.
  void tick();

 private:
  struct State {
    std::shared_ptr<HttpClient> http;
    std::string backendUrl;
    std::shared_ptr<HeadlessPushMessaging> push;
    bool inFlight = false;
  };
  static Task<void> collect(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace plannora::host
