#pragma once
// PushMessaging: the phone's push service as the app sees it: the device's push token (empty
// while it has none) and the messages the backend sends to this device, in three ways: one
// that arrives while the app is in the foreground, one whose notification the user tapped to
// bring the app back, and the one that started the app (read once).
//
// HeadlessPushMessaging keeps its token in a file of the data directory (made on first use, so
// the same device keeps the same token across restarts) and lets tests or the host feed it
// messages with deliver().
//
// Lifetime: app-wide. Threading: the loop.
//
//   HeadlessPushMessaging push(dataDir / "push_token");
//   std::string token = push.token();
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace plannora {

struct PushMessage {
  std::string messageId;
  std::optional<std::string> title;  // the notification part; absent for a data-only message
  std::optional<std::string> body;
  std::map<std::string, std::string> data;
  bool operator==(const PushMessage&) const = default;
};

enum class PushDelivery { foreground, openedFromBackground, initial };

class PushMessaging {
 public:
  using Listener = std::function<void(const PushMessage&)>;
  virtual ~PushMessaging() = default;

  // The device's token, "" when the service has none.
  virtual std::string token() = 0;
  virtual void setForegroundListener(Listener listener) = 0;
  virtual void setOpenedListener(Listener listener) = 0;
  // The message whose tap started the app; handed out once.
  virtual std::optional<PushMessage> takeInitialMessage() = 0;
};

class HeadlessPushMessaging final : public PushMessaging {
 public:
  // `tokenFile` empty: the device has no token.
  explicit HeadlessPushMessaging(std::filesystem::path tokenFile) : tokenFile_(std::move(tokenFile)) {}

  std::string token() override;
  void setForegroundListener(Listener listener) override { foreground_ = std::move(listener); }
  void setOpenedListener(Listener listener) override { opened_ = std::move(listener); }
  std::optional<PushMessage> takeInitialMessage() override;

  // A message reaching this device the given way.
  void deliver(const PushMessage& message, PushDelivery how);

 private:
  std::filesystem::path tokenFile_;
  Listener foreground_;
  Listener opened_;
  std::optional<PushMessage> initial_;
};

}  // namespace plannora
