#pragma once
// IDeepLinkManager / DeepLinkImpl: the listener that turns the links opening the app (the one
// that started it and every later one) into DeepLinkNotifierModel values, which the tab host
// and the get-started screen act on.
//
// listenToDeepLink() starts once per process (a second call does nothing):
//   1. without waiting, the start link (when there is one) is handed to the web-link observer
//      (the acquisition tracker), parsed and put into the notifier;
//   2. every later link is handled the same way as it arrives.
// Each arrival notifies the listeners, even when it equals the link still in the notifier.
// Links are logged through the log's redaction, and the parsed link with its token masked, so
// reset and invitation tokens never reach a log.
//
//   auto links = std::make_shared<DeepLinkImpl>(appLinks, notifier, captureFromUri);
//   links->listenToDeepLink();
//
// Lifetime: an app-wide singleton; its start-link check is cancelled when it goes.
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/model/core/app_notifiers.h"
#include "platform/core/task_scope.h"
#include "platform/sdk/app_links.h"

namespace plannora {

class IDeepLinkManager {
 public:
  virtual ~IDeepLinkManager() = default;
  virtual void listenToDeepLink() = 0;
};

class DeepLinkImpl final : public IDeepLinkManager {
 public:
  using LinkObserver = std::function<void(const std::string& uri)>;

  DeepLinkImpl(std::shared_ptr<AppLinks> links, std::shared_ptr<DeepLinkNotifierModel> notifier,
               LinkObserver captureFromUri = {})
      : links_(std::move(links)), notifier_(std::move(notifier)), captureFromUri_(std::move(captureFromUri)) {}
  ~DeepLinkImpl() override;

  void listenToDeepLink() override;

 private:
  Task<void> checkInitialLink();
  void onLink(const std::string& uri);

  std::shared_ptr<AppLinks> links_;
  std::shared_ptr<DeepLinkNotifierModel> notifier_;
  LinkObserver captureFromUri_;
  bool listening_ = false;
  TaskScope tasks_;  // last: cancels the start-link check before the members go
};

}  // namespace plannora
