/*
 * Stands in for the system's link opener by recording accepted links instead of launching
 * anything.
 */
#include "platform/device/url_opener.h"

#include <cctype>
#include <stdexcept>

#include <boost/url/parse.hpp>

namespace plannora {

bool HeadlessUrlOpener::handlesScheme(std::string_view uri) {
  // parse_uri requires a scheme, so a relative reference such as "/path" is refused here.
  auto parsed = boost::urls::parse_uri(uri);
  if (!parsed) return false;
  std::string scheme(parsed->scheme());
  // Schemes are case-insensitive: "HTTPS" is compared as "https". The unsigned char cast keeps
  // tolower's argument in its valid range.
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel" || scheme == "sms";
}

Task<bool> HeadlessUrlOpener::canOpen(std::string uri) { co_return !refuseAll_ && handlesScheme(uri); }

Task<bool> HeadlessUrlOpener::open(std::string uri, UrlOpenMode mode) {
  // The same test as canOpen, so the two agree; refused links are not recorded.
  if (refuseAll_ || !handlesScheme(uri)) co_return false;
  opened_.push_back(Opened{std::move(uri), mode});
  co_return true;
}

Task<void> HeadlessUrlOpener::openStoreListing() {
  if (!storeAvailable_) throw std::runtime_error("the app store is not available");
  ++storeListingsOpened_;
  co_return;
}

}  // namespace plannora
