/*
 * Stands in for the push service: makes a device token once and keeps it in a file, and routes
 * delivered messages to a listener or holds one until it is taken.
 */
#include "platform/device/push_messaging.h"

#include <fstream>
#include <random>

namespace plannora {

std::string HeadlessPushMessaging::token() {
  if (tokenFile_.empty()) return "";
  {
    std::ifstream in(tokenFile_);
    std::string stored;
    // A missing file or an empty first line falls through to making a new token.
    if (in && std::getline(in, stored) && !stored.empty()) return stored;
  }
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token = "device-";
  for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
  std::error_code ec;
  std::filesystem::create_directories(tokenFile_.parent_path(), ec);
  std::ofstream out(tokenFile_, std::ios::trunc);
  out << token << '\n';
  return out ? token : "";
}

std::optional<PushMessage> HeadlessPushMessaging::takeInitialMessage() {
  auto message = std::move(initial_);
  // A moved-from optional still counts as holding a value, so without the reset a second call
  // would return a message.
  initial_.reset();
  return message;
}

void HeadlessPushMessaging::deliver(const PushMessage& message, PushDelivery how) {
  switch (how) {
    case PushDelivery::foreground:
      // With no listener set, the message is dropped, not queued.
      if (foreground_) foreground_(message);
      break;
    case PushDelivery::openedFromBackground:
      if (opened_) opened_(message);
      break;
    case PushDelivery::initial:
      // Kept until takeInitialMessage(); a second one delivered before that replaces it.
      initial_ = message;
      break;
  }
}

}  // namespace plannora
