/*
 * Opens web, mail, phone and message links and the store page through an installed UrlLauncher.
 * The launcher, web listing address and version texts live in one shared state, filled by the
 * setters, so the launcher must be set before a link can open. Typed text is first given a scheme
 * where needed, then openUrl checks the scheme and asks the launcher. Failures derived from
 * std::exception are logged and do not reach the caller.
 */
#include <cctype>
#include <exception>

#include <boost/url/parse.hpp>

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/utils.h"
#include "platform/core/ascii_text.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

struct LinkState {
  std::shared_ptr<UrlLauncher> launcher;
  std::string webStoreListing;
  std::string version;
  std::string buildNumber;
};

LinkState& state() {
  // Created on first use, so setters can run during start-up whatever the order of static
  // initialisation.
  static LinkState s;
  return s;
}

}  // namespace

void Utils::setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { state().launcher = std::move(launcher); }
void Utils::setWebStoreListingUrl(std::string url) { state().webStoreListing = std::move(url); }

void Utils::setAppVersion(std::string version, std::string buildNumber) {
  state().version = std::move(version);
  state().buildNumber = std::move(buildNumber);
}

Task<std::string> Utils::getAppVersion() { co_return state().version + " (" + state().buildNumber + ")"; }

bool Utils::isAllowedUrl(std::string_view uri) {
  auto parsed = boost::urls::parse_uri(uri);
  if (!parsed) return false;
  // Schemes are case-insensitive, so "HTTPS" must match as well.
  const auto scheme = asciiLower(parsed->scheme());
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel" || scheme == "sms";
}

Task<void> Utils::openUrl(std::string uri, LaunchMode mode) {
  try {
    if (!isAllowedUrl(uri)) throw std::runtime_error("Could not launch " + uri);
    // The local copy keeps the launcher alive across the awaits, even if setUrlLauncher replaces
    // it meanwhile.
    auto launcher = state().launcher;
    if (!launcher || !co_await launcher->canLaunch(uri)) throw std::runtime_error("Could not launch " + uri);
    co_await launcher->launch(uri, mode);
  } catch (const std::exception& e) {
    log::debug(e.what());
  }
}

std::string Utils::normalizeUrl(std::string_view text) {
  std::string trimmed = model::trim(text);
  if (trimmed.empty()) return trimmed;
  if (boost::urls::parse_uri(trimmed)) return trimmed;
  return "https://" + trimmed;
}

Task<void> Utils::tryLaunchUrl(std::string text, LaunchMode mode) { co_await openUrl(normalizeUrl(text), mode); }

Task<void> Utils::openMailApp(std::string address) {
  // The address is the URI's path; characters that would start a query or fragment are escaped.
  std::string path;
  for (unsigned char c : address) {
    if (std::isalnum(c) || std::string_view("@.-_+~!$&'()*,;=:").find(static_cast<char>(c)) != std::string_view::npos) {
      path.push_back(static_cast<char>(c));
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // Each other byte becomes a percent sign and two hex digits, high half first: a space (0x20)
      // gives "%20" and "?" gives "%3F".
      path += '%';
      path += kHex[c >> 4];
      path += kHex[c & 0xF];
    }
  }
  co_await openUrl("mailto:" + path);
}

Task<void> Utils::openStoreListing() {
  // A co_await is not allowed inside a catch handler, so the failure is remembered here and the
  // web listing is opened after the try block.
  bool opened = false;
  try {
    auto launcher = state().launcher;
    if (!launcher) throw std::runtime_error("no URL launcher");
    co_await launcher->openStoreListing();
    opened = true;
  } catch (const std::exception& e) {
    log::debug("Store redirect failed, opening web listing: {}", e.what());
  }
  if (!opened) co_await openUrl(state().webStoreListing, LaunchMode::externalApplication);
}

}  // namespace plannora
