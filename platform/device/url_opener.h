#pragma once
// UrlOpener: the phone's way of opening an address in a browser, an in-app web view or the
// app that handles its scheme (mail, phone, messages), and of opening the app's own page in
// the app store.
//
// HeadlessUrlOpener opens nothing: it records every address opened with its mode. It can open
// only http, https, mailto, tel and sms addresses (checked again here, whoever calls); tests
// can make it refuse everything or make the store unavailable.
//
// Lifetime: one per process, installed at start-up. Threading: UI loop only.
//
//   if (co_await opener.canOpen(uri)) co_await opener.open(uri, UrlOpenMode::externalApplication);
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

enum class UrlOpenMode { platformDefault, inAppWebView, externalApplication };

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Task<bool> canOpen(std::string uri) = 0;
  // True when the address was handed to a browser or app.
  virtual Task<bool> open(std::string uri, UrlOpenMode mode) = 0;
  // Opens the app's page in the app store; throws when the store cannot be opened.
  virtual Task<void> openStoreListing() = 0;
};

class HeadlessUrlOpener final : public UrlOpener {
 public:
  struct Opened {
    std::string uri;
    UrlOpenMode mode;
    bool operator==(const Opened&) const = default;
  };

  Task<bool> canOpen(std::string uri) override;
  Task<bool> open(std::string uri, UrlOpenMode mode) override;
  Task<void> openStoreListing() override;

  // Whether the address has a scheme this opener handles (http, https, mailto, tel, sms).
  static bool handlesScheme(std::string_view uri);

  void setRefuseAll(bool refuse) { refuseAll_ = refuse; }
  void setStoreAvailable(bool available) { storeAvailable_ = available; }
  const std::vector<Opened>& opened() const { return opened_; }
  int storeListingsOpened() const { return storeListingsOpened_; }

 private:
  bool refuseAll_ = false;
  bool storeAvailable_ = true;
  std::vector<Opened> opened_;
  int storeListingsOpened_ = 0;
};

}  // namespace plannora
