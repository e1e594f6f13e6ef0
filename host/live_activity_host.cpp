/*
 * Holds at most one class payload and counts how often it changes, so a reader can compare version
 * numbers instead of payloads. Both calls that take arguments check them before locking, so a
 * refused call leaves the state as it was. The payload and its version change together under one
 * mutex, and readers get copies.
 */
#include "host/live_activity_host.h"

#include <stdexcept>

#include <boost/json.hpp>

namespace plannora::host {
namespace {

enum class Kind { text, number, flag };

struct Key {
  std::string_view name;
  Kind kind;
};

// Also the source of the expected key count: with these 11 entries a map of 10 or 12 keys is
// refused, so a key added here must be sent by the App too.
constexpr Key kPayloadKeys[] = {{"id", Kind::text},           {"subjectName", Kind::text},  {"subjectColorHex", Kind::text},
                                {"room", Kind::text},         {"teacher", Kind::text},      {"startEpochMs", Kind::number},
                                {"endEpochMs", Kind::number}, {"startLabel", Kind::text},   {"endLabel", Kind::text},
                                {"hideDetails", Kind::flag},  {"isDark", Kind::flag}};

// Boost.JSON may hold an integer as signed or unsigned, so both count as a number; a double such
// as 1000.0 does not.
bool hasKind(const boost::json::value& v, Kind kind) {
  switch (kind) {
    case Kind::text: return v.is_string();
    case Kind::number: return v.is_int64() || v.is_uint64();
    case Kind::flag: return v.is_bool();
  }
  return false;
}

// The value must have passed hasKind as a number: the getters do not check the type themselves.
std::int64_t millis(const boost::json::value& v) {
  return v.is_int64() ? v.get_int64() : static_cast<std::int64_t>(v.get_uint64());
}

}  // namespace

void LiveActivityHost::sync(const boost::json::value& args) {
  if (args.is_null()) {
    end();
    return;
  }
  if (!args.is_object()) throw std::invalid_argument("sync: a class map or null");
  const auto& o = args.get_object();
  // Object keys are unique, so an equal count plus every listed key found below leaves no room for
  // an unknown one.
  if (o.size() != std::size(kPayloadKeys)) throw std::invalid_argument("sync: the payload's keys, exactly");
  for (const auto& key : kPayloadKeys) {
    const auto* v = o.if_contains(key.name);
    if (!v || !hasKind(*v, key.kind)) throw std::invalid_argument("sync: \"" + std::string(key.name) + "\" is missing or of the wrong kind");
  }
  // Equal times pass; only an end before the start is refused.
  if (millis(o.at("endEpochMs")) < millis(o.at("startEpochMs"))) throw std::invalid_argument("sync: the class ends before it starts");
  std::lock_guard lock(mutex_);
  // A class sent while the feature is off is checked but not kept, so turning it on again shows
  // nothing until the next sync.
  if (!enabled_) return;
  if (payload_ == o) return;
  payload_ = o;
  ++version_;
}

void LiveActivityHost::end() {
  std::lock_guard lock(mutex_);
  if (!payload_) return;
  payload_.reset();
  ++version_;
}

void LiveActivityHost::applySettings(const boost::json::value& args) {
  if (!args.is_object()) throw std::invalid_argument("applySettings: a map of flags");
  const auto& o = args.get_object();
  // An absent flag gives nullopt and leaves its setting alone. All three are read before anything
  // is applied, so one bad flag changes nothing.
  auto flag = [&](std::string_view name) -> std::optional<bool> {
    const auto* v = o.if_contains(name);
    if (!v) return std::nullopt;
    if (!v->is_bool()) throw std::invalid_argument("applySettings: \"" + std::string(name) + "\" is not a boolean");
    return v->get_bool();
  };
  const auto enabled = flag("enabled"), hideDetails = flag("hideDetails"), isDark = flag("isDark");
  std::lock_guard lock(mutex_);
  if (enabled) enabled_ = *enabled;
  if (!enabled_ && payload_) {
    payload_.reset();
    ++version_;
    return;
  }
  if (!payload_) return;
  bool changed = false;
  // Comparing first keeps the version still when the value is already set; two changed flags in
  // one call raise it by one.
  if (hideDetails && (*payload_)["hideDetails"] != boost::json::value(*hideDetails)) {
    (*payload_)["hideDetails"] = *hideDetails;
    changed = true;
  }
  if (isDark && (*payload_)["isDark"] != boost::json::value(*isDark)) {
    (*payload_)["isDark"] = *isDark;
    changed = true;
  }
  if (changed) ++version_;
}

std::optional<LiveActivityHost::Running> LiveActivityHost::current() const {
  std::lock_guard lock(mutex_);
  if (!payload_) return std::nullopt;
  return Running{boost::json::serialize(*payload_), millis(payload_->at("endEpochMs"))};
}

std::int64_t LiveActivityHost::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

}  // namespace plannora::host
