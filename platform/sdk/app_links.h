#pragma once
// AppLinks: the links that open the app (web links, the app's own scheme, widget taps): the one
// that started it, and every one that arrives while it runs.
//
//  - AppLinkSource: the start link is given when it is made (the host reads it from its
//    settings); deliver() hands a later link to the listener (the host calls it when a link
//    is opened on the page; tests call it directly).
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   links->setListener([](const std::string& uri) { deepLinks.handle(uri); });
#include <functional>
#include <optional>
#include <string>

#include "platform/core/task.h"

namespace plannora {

class AppLinks {
 public:
  virtual ~AppLinks() = default;
  // The link that started the app, none when it was started from its icon.
  virtual Task<std::optional<std::string>> getInitialLink() = 0;
  // One listener; a later call replaces it, {} removes it.
  virtual void setListener(std::function<void(const std::string&)> listener) = 0;
};

class AppLinkSource final : public AppLinks {
 public:
  explicit AppLinkSource(std::optional<std::string> initialLink = std::nullopt) : initial_(std::move(initialLink)) {}
  Task<std::optional<std::string>> getInitialLink() override { co_return initial_; }
  void setListener(std::function<void(const std::string&)> listener) override { listener_ = std::move(listener); }
  // A link arrived while the app runs; dropped when nobody listens.
  void deliver(const std::string& uri) {
    if (listener_) listener_(uri);
  }

 private:
  std::optional<std::string> initial_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace plannora
