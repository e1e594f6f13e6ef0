#include "lib/app/deep_link_impl.h"

#include <boost/url/parse.hpp>

#include "platform/core/log.h"

namespace plannora {

DeepLinkImpl::~DeepLinkImpl() {
  if (listening_) links_->setListener({});
}

void DeepLinkImpl::listenToDeepLink() {
  if (listening_) return;
  listening_ = true;
  tasks_.launch("deep link: start link", checkInitialLink());
  links_->setListener([this](const std::string& uri) {
    if (auto parsed = boost::urls::parse_uri_reference(uri)) {
      log::debug("APP LINK URI::{}", uri);
      log::debug("QueryParameters::{}", std::string(parsed->encoded_query()));
      log::debug("Path::{}", std::string(parsed->encoded_path()));
      log::debug("Fragment::{}", std::string(parsed->encoded_fragment()));
      log::debug("Scheme::{}", std::string(parsed->scheme()));
    }
    onLink(uri);
  });
}

// The scope cancels this task when the listener goes, so `this` is alive whenever it resumes.
Task<void> DeepLinkImpl::checkInitialLink() {
  auto read = links_->getInitialLink();
  std::optional<std::string> initial = co_await std::move(read);
  if (!initial) co_return;
  log::debug("APP LINK URI::{}", *initial);
  onLink(*initial);
}

void DeepLinkImpl::onLink(const std::string& uri) {
  if (captureFromUri_) captureFromUri_(uri);
  const DeepLinkData link = parseDeepLinkUri(uri);
  log::debug("Extracted Parameters::{}", link.describe());
  // Every arrival is acted on, also one equal to a link still waiting in the notifier (a
  // second tap on the same widget button): the notifier only tells about changes.
  if (notifier_->value() == link) notifier_->setValue(DeepLinkData::empty);
  notifier_->setValue(link);
}

}  // namespace plannora
