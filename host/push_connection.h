// PushConnection: the phone's connection to the push service, as the host keeps it. Every
// `period` on the loop's clock it asks the backend for the messages waiting for this device's
// token (GET "/push/messages?device_token=T") and hands each to the App's push service as a
// message arriving in the foreground: the App is on screen beside the page, so it shows them as
// banners (the notification service draws them over the phone).
//
// A failed or malformed answer is skipped; the next period asks again. One request at a time.
// The device token itself is never logged.
//
// Lifetime: start() on the loop; the destructor stops the polling and cancels a request in
// flight (its tasks belong to this object's TaskScope).
// Threading: the loop.
//
//   PushConnection connection(http, backendUrl, push);
//   connection.start(std::chrono::seconds(2));
#pragma once

#include <memory>
#include <string>

#include "platform/core/duration.h"
#include "platform/core/task.h"
#include "platform/core/task_scope.h"
#include "platform/core/timer.h"
#include "platform/device/http_client.h"
#include "platform/device/push_messaging.h"

namespace plannora::host {

// The messages of a "/push/messages" answer; malformed entries are left out.
std::vector<PushMessage> parsePushMessages(std::string_view body);

class PushConnection {
 public:
  PushConnection(std::shared_ptr<HttpClient> http, std::string backendUrl, std::shared_ptr<HeadlessPushMessaging> push)
      : http_(std::move(http)), backendUrl_(std::move(backendUrl)), push_(std::move(push)) {}

  void start(Duration period);
  // One round: collects and delivers what waits. Completes after the deliveries.
  Task<void> collectOnce();

 private:
  std::shared_ptr<HttpClient> http_;
  std::string backendUrl_;
  std::shared_ptr<HeadlessPushMessaging> push_;
  bool inFlight_ = false;
  Timer timer_;
  TaskScope scope_;  // last: its tasks end before the members they use
};

}  // namespace plannora::host
