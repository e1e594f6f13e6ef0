#pragma once
// IAppCacheManager / AppCacheManager: a map of text to text held in memory for the running
// process only. It keeps the user's preferred date and time patterns (written from the settings
// the backend returns) and is empty after every restart.
//
// Lifetime: app-wide. Threading: the loop.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plannora {

class IAppCacheManager {
 public:
  virtual ~IAppCacheManager() = default;
  virtual std::optional<std::string> getString(std::string_view key) const = 0;
  // False when there is no map to write to.
  virtual bool setString(std::string_view key, std::string value) = 0;
  virtual void clear() = 0;
};

class AppCacheManager final : public IAppCacheManager {
 public:
  std::optional<std::string> getString(std::string_view key) const override;
  bool setString(std::string_view key, std::string value) override;
  void clear() override { values_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace plannora
