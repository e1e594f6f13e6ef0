#pragma once
// AcquisitionTrackerImpl: where a user came from. It reads campaign tags from the link that
// opened the app (and every later link): "source" / "utm_source" / "ref", "medium" /
// "utm_medium", "campaign" / "utm_campaign", from the query and from a query inside the
// fragment ("#/start?utm_source=qr"); without a source tag, a known landing path names it
// ("/tg" -> "tg"). The first landing of a source is kept (stored, with its time) and
// published on onAttributionResolved(); a link with the same source changes nothing, another
// source replaces it and makes the landing reportable again. Every analytics event carries the
// attribution's acquisition_* properties.
//
// Failures never reach the caller: they are logged ("Acquisition: ...").
//
// Lifetime: an app-wide singleton. Threading: the loop.
//
// Example:
//   co_await tracker->init();
//   tracker->captureFromUri("https://plannora.app/tg?utm_medium=print");
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/services/shared_preference_service.h"
#include "platform/core/stream.h"
#include "platform/core/task.h"

namespace plannora {

struct AcquisitionAttribution {
  std::string source, medium, campaign, landing_path, first_seen_at;

  static AcquisitionAttribution fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  // "acquisition_source" always; the others only when not empty.
  boost::json::object properties() const;
  bool operator==(const AcquisitionAttribution&) const = default;
};

class IAcquisitionTracker {
 public:
  virtual ~IAcquisitionTracker() = default;
  virtual Task<void> init() = 0;
  virtual Task<void> captureInitialLink() = 0;
  virtual void captureFromUri(const std::string& uri) = 0;
  virtual boost::json::object eventProperties() const = 0;
  virtual std::optional<AcquisitionAttribution> attribution() const = 0;
  virtual Stream<AcquisitionAttribution> onAttributionResolved() const = 0;
  virtual bool landingReported() const = 0;
  virtual void markLandingReported() = 0;
};

class AcquisitionTrackerImpl final : public IAcquisitionTracker {
 public:
  using InitialLink = std::function<Task<std::optional<std::string>>()>;
  AcquisitionTrackerImpl(std::shared_ptr<ISharedPreferenceService> preferences, InitialLink initialLink)
      : preferences_(std::move(preferences)), initialLink_(std::move(initialLink)) {}

  Task<void> init() override;
  Task<void> captureInitialLink() override;
  void captureFromUri(const std::string& uri) override;
  boost::json::object eventProperties() const override {
    return attribution_ ? attribution_->properties() : boost::json::object{};
  }
  std::optional<AcquisitionAttribution> attribution() const override { return attribution_; }
  Stream<AcquisitionAttribution> onAttributionResolved() const override { return resolved_.stream(); }
  bool landingReported() const override { return landingReported_; }
  void markLandingReported() override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
  InitialLink initialLink_;
  std::optional<AcquisitionAttribution> attribution_;
  bool landingReported_ = false;
  StreamController<AcquisitionAttribution> resolved_;
};

}  // namespace plannora
