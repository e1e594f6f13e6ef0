#pragma once
// RemoteConfigSource: the outside remote-configuration service. The app sets its defaults, asks
// for a fetch, and reads typed values; a value the service does not hold is the default.
//
//  - FileRemoteConfigSource: values from "remote_config.json" in the data directory (a JSON
//    object), read again on every fetch, over the defaults. A missing or malformed file leaves
//    the defaults (a malformed one is logged).
// Tests use FileRemoteConfigSource over a temporary directory, or setValue().
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   source->setDefaults({{"block_parent_portal", false}});
//   co_await source->fetchAndActivate();
//   bool blocked = source->getBool("block_parent_portal");
#include <filesystem>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "platform/core/task.h"

namespace plannora {

class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  virtual void setDefaults(boost::json::object defaults) = 0;
  virtual Task<void> fetchAndActivate() = 0;
  // The value, or the default, or 0 / false / "" when neither exists or the kind differs.
  virtual std::int64_t getInt(std::string_view key) const = 0;
  virtual bool getBool(std::string_view key) const = 0;
  virtual std::string getString(std::string_view key) const = 0;
};

class FileRemoteConfigSource final : public RemoteConfigSource {
 public:
  explicit FileRemoteConfigSource(std::filesystem::path dataDir) : file_(std::move(dataDir) / "remote_config.json") {}
  void setDefaults(boost::json::object defaults) override { defaults_ = std::move(defaults); }
  Task<void> fetchAndActivate() override;
  std::int64_t getInt(std::string_view key) const override;
  bool getBool(std::string_view key) const override;
  std::string getString(std::string_view key) const override;

  // Overrides one value until the next fetch (tests).
  void setValue(std::string_view key, boost::json::value value) { fetched_[key] = std::move(value); }
  int fetches() const { return fetches_; }

 private:
  const boost::json::value* find(std::string_view key) const;

  std::filesystem::path file_;
  boost::json::object defaults_;
  boost::json::object fetched_;
  int fetches_ = 0;
};

}  // namespace plannora
