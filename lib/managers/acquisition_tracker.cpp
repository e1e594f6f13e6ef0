/*
 * Turns links into one attribution, held in memory and mirrored to preferences. A link's tags are
 * gathered into a map, a source is chosen from them or from the path, and a new source is stored
 * and then published. init() should finish before any link is captured: it overwrites attribution_
 * with the stored one, and without that a repeated source would pass for a new one.
 */
#include "lib/managers/acquisition_tracker.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/parse_query.hpp>

#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Missing and null both read as empty text; another type is serialized, so the number 5 becomes
// "5".
std::string textOf(const boost::json::object& o, std::string_view key) {
  const auto* value = o.if_contains(key);
  if (!value || value->is_null()) return "";
  if (value->is_string()) return std::string(value->as_string());
  return boost::json::serialize(*value);
}

// The casts matter: std::isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string trimmedSource(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

using Params = std::map<std::string, std::string>;

// Keys are tried in the order given and a blank value falls through to the next:
// "source=%20&utm_source=qr" gives "qr".
std::string firstOf(const Params& params, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    auto it = params.find(key);
    if (it == params.end()) continue;
    std::string value = trimmedSource(it->second);
    if (!value.empty()) return value;
  }
  return "";
}

// A landing path that names its source without any tag.
std::string sourceFromPath(std::string path) {
  // Slashes go before the extension, or a trailing one would hide it: "/TG.html/" becomes
  // "/tg.html/", then "tg.html", then "tg".
  std::ranges::transform(path, path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  while (path.starts_with('/')) path.erase(0, 1);
  while (path.ends_with('/')) path.pop_back();
  if (path.ends_with(".html")) path.resize(path.size() - 5);
  else if (path.ends_with(".htm")) path.resize(path.size() - 4);
  // The whole remaining path must match, so "tg/x" names no source.
  static const std::map<std::string, std::string> aliases{{"tg", "tg"}};
  auto it = aliases.find(path);
  return it == aliases.end() ? "" : it->second;
}

}  // namespace

// Throws when the JSON isn't an object; init() catches that.
AcquisitionAttribution AcquisitionAttribution::fromJson(const boost::json::value& json) {
  const boost::json::object& o = json.as_object();
  return {textOf(o, "source"), textOf(o, "medium"), textOf(o, "campaign"), textOf(o, "landing_path"),
          textOf(o, "first_seen_at")};
}

// These keys must match the ones fromJson() reads, or stored attributions are lost on the next
// start.
boost::json::object AcquisitionAttribution::toJson() const {
  return {{"source", source},
          {"medium", medium},
          {"campaign", campaign},
          {"landing_path", landing_path},
          {"first_seen_at", first_seen_at}};
}

boost::json::object AcquisitionAttribution::properties() const {
  boost::json::object p{{"acquisition_source", source}};
  if (!medium.empty()) p["acquisition_medium"] = medium;
  if (!campaign.empty()) p["acquisition_campaign"] = campaign;
  if (!landing_path.empty()) p["acquisition_landing_path"] = landing_path;
  if (!first_seen_at.empty()) p["acquisition_first_seen_at"] = first_seen_at;
  return p;
}

Task<void> AcquisitionTrackerImpl::init() {
  const std::optional<std::string> stored = preferences_->getAcquisitionAttribution();
  // Cleared first, so an unreadable record leaves no attribution rather than an old one.
  attribution_.reset();
  if (stored && !stored->empty()) {
    try {
      AcquisitionAttribution read = AcquisitionAttribution::fromJson(boost::json::parse(*stored));
      // A record without a source counts as none, so attribution_ never holds an empty source.
      if (!read.source.empty()) attribution_ = std::move(read);
    } catch (const std::exception& e) {
      log::debug("Acquisition: stored attribution unreadable: {}", e.what());
    }
  }
  landingReported_ = preferences_->getAcquisitionLandingReported();
  co_return;
}

Task<void> AcquisitionTrackerImpl::captureInitialLink() {
  try {
    if (!initialLink_) co_return;
    // Awaited inside the try, so a failing link lookup is logged and doesn't reach the caller.
    std::optional<std::string> link = co_await initialLink_();
    if (link) captureFromUri(*link);
  } catch (const std::exception& e) {
    log::debug("Acquisition: initial link unavailable: {}", e.what());
  }
}

void AcquisitionTrackerImpl::captureFromUri(const std::string& uri) {
  auto parsed = boost::urls::parse_uri_reference(uri);
  if (!parsed) {
    log::debug("Acquisition: unparseable link: {}", parsed.error().message());
    return;
  }
  Params params;
  // Assignment lets the last of several equal keys win.
  for (auto param : parsed->params()) params[std::string(param.key)] = std::string(param.value);
  if (parsed->has_fragment()) {
    const std::string fragment = parsed->fragment();
    if (auto mark = fragment.find('?'); mark != std::string::npos) {
      auto query = boost::urls::parse_query(std::string_view(fragment).substr(mark + 1));
      if (!query) {
        log::debug("Acquisition: unparseable fragment query: {}", query.error().message());
      } else {
        // Written after the link's own query, so a tag in the fragment overrides the same tag
        // there.
        for (auto param : *query) params[param.key.decode()] = param.value.decode();
      }
    }
  }
  std::string path = parsed->path();
  std::string source = firstOf(params, {"source", "utm_source", "ref"});
  // The path is only a fallback: "/tg?source=qr" gives "qr".
  if (source.empty()) source = sourceFromPath(path);
  if (source.empty()) return;
  if (attribution_ && attribution_->source == source) return;  // the first landing of a source stays

  // Replaced as a whole, so the previous source's medium and campaign don't carry over.
  attribution_ = AcquisitionAttribution{.source = source,
                                        .medium = firstOf(params, {"medium", "utm_medium"}),
                                        .campaign = firstOf(params, {"campaign", "utm_campaign"}),
                                        .landing_path = path,
                                        .first_seen_at = DateTime::now().toUtc().toIso8601String()};
  preferences_->saveAcquisitionAttribution(boost::json::serialize(attribution_->toJson()));
  landingReported_ = false;
  preferences_->setAcquisitionLandingReported(false);
  // Published last, so a listener that asks for the attribution or landingReported() sees the new
  // values.
  resolved_.add(*attribution_);
}

// Holds until a link with another source clears it, and survives a restart through preferences.
void AcquisitionTrackerImpl::markLandingReported() {
  landingReported_ = true;
  preferences_->setAcquisitionLandingReported(true);
}

}  // namespace plannora
