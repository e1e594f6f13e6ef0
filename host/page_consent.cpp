/*
 * Keeps the region, tracking status and consent status in one JSON file that both the App's
 * consent calls and the panel's requests work on. No copy stays in memory: reads load the file,
 * and changes load, modify and save it under the platform's mutex, so another object on the same
 * folder sees the same state. Questions to the person go through the prompts, and the consent and
 * tracking answers are written back the same way. The panel's JSON joins these settings with lines
 * from the logs in the data folder.
 */
#include "host/page_consent.h"

#include <fstream>
#include <sstream>

#include <boost/asio/post.hpp>
#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "host/browser_host_bridge.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/json_lines_file.h"
#include "platform/sdk/session_recorder.h"

namespace plannora::host {

namespace {

constexpr const char* kSettingsFile = "privacy_settings.json";
constexpr const char* kAttributionFile = "attribution.jsonl";
constexpr std::size_t kShownLines = 12;

// These names are both the file format and what the panel receives, so after a rename load() would
// fall back to the default for files already saved. The first row is also nameOf()'s fallback.
const std::pair<TrackingStatus, const char*> kTracking[] = {{TrackingStatus::notDetermined, "notDetermined"},
                                                             {TrackingStatus::restricted, "restricted"},
                                                             {TrackingStatus::denied, "denied"},
                                                             {TrackingStatus::authorized, "authorized"}};
const std::pair<ConsentStatus, const char*> kConsent[] = {{ConsentStatus::unknown, "unknown"},
                                                          {ConsentStatus::required, "required"},
                                                          {ConsentStatus::notRequired, "notRequired"},
                                                          {ConsentStatus::obtained, "obtained"}};

template <class E, std::size_t N>
const char* nameOf(const std::pair<E, const char*> (&table)[N], E value) {
  for (const auto& [e, name] : table)
    if (e == value) return name;
  return table[0].second;
}

template <class E, std::size_t N>
std::optional<E> valueOf(const std::pair<E, const char*> (&table)[N], std::string_view name) {
  for (const auto& [e, n] : table)
    if (name == n) return e;
  return std::nullopt;
}

bool knownRegion(std::string_view region) { return region == "gdpr" || region == "outside" || region == "unreadable"; }

boost::json::array lines(const std::filesystem::path& file) {
  boost::json::array out;
  for (auto& line : JsonLinesFile(file).readAll(kShownLines)) out.push_back(std::move(line));
  return out;
}

// A missing file fails the first getline and counts 0. Blank lines are left out: "a", "", "b"
// counts 2.
std::size_t lineCount(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

}  // namespace

// Each field is checked by itself, so a bad value costs only that field: {"region": "gdpr",
// "tracking": 5} gives gdpr with notDetermined. A missing file, broken JSON or a non-object gives
// all the defaults.
PrivacySettings PrivacySettings::load(const std::filesystem::path& file) {
  PrivacySettings settings;
  std::ifstream in(file);
  if (!in) return settings;
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(text.str(), ec);
  if (ec || !value.is_object()) return settings;
  const boost::json::object& o = value.as_object();
  if (const auto* r = o.if_contains("region"); r && r->is_string() && knownRegion(r->as_string()))
    settings.region = std::string(r->as_string());
  if (const auto* t = o.if_contains("tracking"); t && t->is_string())
    settings.tracking = valueOf(kTracking, t->as_string()).value_or(settings.tracking);
  if (const auto* c = o.if_contains("consent"); c && c->is_string())
    settings.consent = valueOf(kConsent, c->as_string()).value_or(settings.consent);
  return settings;
}

// Replaces the whole file, so the caller must pass settings it has just loaded, as update() does
// under its lock.
void PrivacySettings::save(const std::filesystem::path& file) const {
  std::ofstream(file) << boost::json::serialize(
      boost::json::object{{"region", region}, {"tracking", nameOf(kTracking, tracking)}, {"consent", nameOf(kConsent, consent)}});
}

// The consent platform answered by the person at the page.
class PageConsentPlatform final : public ConsentPlatform {
 public:
  PageConsentPlatform(PagePrompts& prompts, std::filesystem::path file) : prompts_(prompts), file_(std::move(file)) {}

  Task<bool> privacyOptionsRequired() override { co_return region() == "gdpr"; }
  Task<ConsentStatus> consentStatus() override {
    const PrivacySettings s = settings();
    if (s.region == "unreadable") throw std::runtime_error("the consent information could not be read");
    // A stored answer wins over the region. While consent is unknown, "gdpr" gives required and
    // "outside" gives notRequired.
    if (s.consent != ConsentStatus::unknown) co_return s.consent;
    co_return s.region == "gdpr" ? ConsentStatus::required : ConsentStatus::notRequired;
  }
  Task<bool> consentFormAvailable() override { co_return true; }
  Task<void> showConsentForm() override {
    boost::json::object details{{"app", "Plannora"}};
    const boost::json::object answer = co_await prompts_.ask("gdpr-consent", std::move(details));
    const auto* choice = answer.if_contains("choice");
    if (!choice || !choice->is_string()) co_return;  // closed: the status stays as it was
    // Any string but "consent" is stored as required, a decline included. update() reloads the
    // file after the wait, so a region switched in the panel while the form was open is kept.
    update([&](PrivacySettings& s) {
      s.consent = choice->as_string() == "consent" ? ConsentStatus::obtained : ConsentStatus::required;
    });
  }
  Task<TrackingStatus> trackingStatus() override { co_return settings().tracking; }
  Task<TrackingStatus> requestTrackingAuthorization() override {
    if (settings().tracking != TrackingStatus::notDetermined) co_return settings().tracking;
    boost::json::object details{{"app", "Plannora"}};
    const boost::json::object answer = co_await prompts_.ask("tracking", std::move(details));
    const auto* status = answer.if_contains("status");
    // Unlike in the consent form, a reply without a usable status is a decision too: it is stored
    // as denied, and the prompt stays away until the panel resets it.
    const bool allowed = status && status->is_string() && status->as_string() == "authorized";
    update([&](PrivacySettings& s) { s.tracking = allowed ? TrackingStatus::authorized : TrackingStatus::denied; });
    co_return settings().tracking;
  }
  Task<void> startAds() override { co_return; }

  void requestPrivacyOptions() {
    if (privacyOptions_) privacyOptions_();
  }
  PrivacySettings settings() const {
    std::lock_guard lock(mutex_);
    return PrivacySettings::load(file_);
  }
  // The lock spans load, change and save, so two updates cannot undo each other's fields. The
  // mutex is not recursive: `change` must not call settings() or update(), which would lock it
  // again.
  template <class Fn>
  void update(Fn change) {
    std::lock_guard lock(mutex_);
    PrivacySettings s = PrivacySettings::load(file_);
    change(s);
    s.save(file_);
  }

 private:
  // Turns the unreadable region into an exception, which reaches whoever awaits the calling
  // coroutine.
  std::string region() const {
    const std::string r = settings().region;
    if (r == "unreadable") throw std::runtime_error("the consent information could not be read");
    return r;
  }

  PagePrompts& prompts_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
};

// Members initialise in declaration order, so dataDir_ is ready for the two below it; the
// parameter has been moved from by then.
PageConsent::PageConsent(Executor loop, PagePrompts& prompts, std::filesystem::path dataDir)
    : loop_(std::move(loop)),
      dataDir_(std::move(dataDir)),
      platform_(std::make_shared<PageConsentPlatform>(prompts, dataDir_ / kSettingsFile)),
      feedback_(std::make_shared<FileFeedbackTool>(dataDir_, [prompts = &prompts] {
        // The support chat stand-in: the person writes in the panel and closes it. The prompts
        // outlive the loop's work (they close every open dialog when they go).
        return [](PagePrompts* prompts) -> Task<void> {
          // The prompts arrive as a parameter because parameters are copied into the coroutine's
          // frame, while captures stay in the lambda object, which is gone once the call returns.
          // The reply is ignored: any answer ends the chat.
          boost::json::object details{{"title", "Plannora Support"}};
          co_await prompts->ask("support-chat", std::move(details));
        }(prompts);
      })) {}

PageConsent::~PageConsent() = default;

std::shared_ptr<ConsentPlatform> PageConsent::consentPlatform() const { return platform_; }

void PageConsent::registerAttributionChannel(BrowserHostBridge& bridge) {
  const std::string channel = "com.plannora.meta_ads";
  auto file = std::make_shared<JsonLinesFile>(dataDir_ / kAttributionFile);
  for (const char* method : {"activate", "logCompleteRegistration"}) {
    // The handler shares ownership of the file, so it does not need this PageConsent to stay
    // alive. The inner lambda takes everything as parameters for the same reason as the support
    // chat, and `method` may stay a bare pointer because it names a string literal.
    bridge.setMethodHandler(channel, method, [file, method](boost::json::value args) {
      return [](std::shared_ptr<JsonLinesFile> file, const char* method, boost::json::value args) -> Task<boost::json::value> {
        file->append(boost::json::object{{"method", method}, {"arguments", args}});
        co_return true;
      }(file, method, std::move(args));
    });
  }
}

std::string PageConsent::json() const {
  const PrivacySettings s = platform_->settings();
  boost::json::object panel{{"region", s.region},
                     {"tracking", nameOf(kTracking, s.tracking)},
                     {"consent", nameOf(kConsent, s.consent)},
                     {"recorder", lines(dataDir_ / kSessionRecordingFile)},
                     {"attribution", lines(dataDir_ / kAttributionFile)},
                     {"feedback", lines(dataDir_ / kFeedbackToolFile)},
                     {"delivered", lineCount(dataDir_ / kDeliveredEventsFile)}};
  return boost::json::serialize(panel);
}

// Only the first key found counts, in the order region, tracking, action: a request with both
// region and tracking changes just the region. Each value is checked before update() runs, so a
// refusal leaves the file untouched.
bool PageConsent::apply(const boost::json::object& change) {
  if (const auto* region = change.if_contains("region")) {
    if (!region->is_string() || !knownRegion(region->as_string())) return false;
    platform_->update([&](PrivacySettings& s) { s.region = std::string(region->as_string()); });
    return true;
  }
  if (const auto* tracking = change.if_contains("tracking")) {
    // Only the reset is accepted here; authorized and denied come from the person's answer to the
    // tracking prompt.
    if (!tracking->is_string() || tracking->as_string() != "notDetermined") return false;
    platform_->update([](PrivacySettings& s) { s.tracking = TrackingStatus::notDetermined; });
    return true;
  }
  if (const auto* action = change.if_contains("action")) {
    if (!action->is_string() || action->as_string() != "privacy-options") return false;
    // The request may be on any thread, but the App's callback belongs on the loop. The captured
    // pointer keeps the platform alive until the posted call runs, which can be after this returns
    // true.
    boost::asio::post(loop_, [platform = platform_] { platform->requestPrivacyOptions(); });
    return true;
  }
  return false;
}

}  // namespace plannora::host
