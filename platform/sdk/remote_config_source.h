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
#include <chrono>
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
  // How long one fetch may take, and how soon after the last one the service fetches again.
  virtual void setConfigSettings(std::chrono::seconds /*fetchTimeout*/, std::chrono::seconds /*minimumFetchInterval*/) {}
  virtual Task<void> fetchAndActivate() = 0;
  // The value, or the default when there is none or it does not read as the kind asked for;
  // 0 / false / "" when neither reads.
  virtual std::int64_t getInt(std::string_view key) const = 0;
  virtual bool getBool(std::string_view key) const = 0;
  virtual std::string getString(std::string_view key) const = 0;
};

class FileRemoteConfigSource final : public RemoteConfigSource {
 public:
  explicit FileRemoteConfigSource(std::filesystem::path dataDir) : file_(std::move(dataDir) / "remote_config.json") {}
  void setDefaults(boost::json::object defaults) override { defaults_ = std::move(defaults); }
  void setConfigSettings(std::chrono::seconds fetchTimeout, std::chrono::seconds minimumFetchInterval) override {
    fetchTimeout_ = fetchTimeout;
    minimumFetchInterval_ = minimumFetchInterval;
  }
  Task<void> fetchAndActivate() override;
  std::int64_t getInt(std::string_view key) const override;
  bool getBool(std::string_view key) const override;
  std::string getString(std::string_view key) const override;

  // Overrides one value until the next fetch (tests).
  void setValue(std::string_view key, boost::json::value value) { fetched_[key] = std::move(value); }
  int fetches() const { return fetches_; }
  const boost::json::object& defaults() const { return defaults_; }
  std::chrono::seconds fetchTimeout() const { return fetchTimeout_; }
  std::chrono::seconds minimumFetchInterval() const { return minimumFetchInterval_; }
  // The next fetches never complete (a service that hangs).
  void hangFetches() { hang_ = true; }

 private:
  const boost::json::value* find(std::string_view key) const;

  std::filesystem::path file_;
  boost::json::object defaults_;
  boost::json::object fetched_;
  int fetches_ = 0;
  std::chrono::seconds fetchTimeout_{60};
  std::chrono::seconds minimumFetchInterval_{43200};
  bool hang_ = false;
};

}  // namespace plannora
