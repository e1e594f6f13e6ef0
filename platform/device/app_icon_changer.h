#pragma once
// AppIconChanger: the phone's launcher icon. The app ships a primary icon and a set of
// alternate ones, each known by name; it can read which alternate is in use (none for the
// primary) and switch to another. Both calls may fail (throw AppIconError).
//
// HeadlessAppIconChanger keeps the choice in the file "launcher_icon" of the data directory,
// so it survives a restart; a name outside its set, or a failure a test scripted, throws and
// leaves the choice as it was. onChanged (optional) hears every successful switch: the host
// draws the chosen icon on its home screen from it.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   co_await sl().get<AppIconChanger>()->setAlternateIconName("gold");
//   std::optional<std::string> name = co_await changer->alternateIconName();   // "gold"
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/task.h"

namespace plannora {

struct AppIconError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AppIconChanger {
 public:
  virtual ~AppIconChanger() = default;
  // The alternate icon in use; none for the primary icon.
  virtual Task<std::optional<std::string>> alternateIconName() = 0;
  // Switches to the named alternate icon (none: the primary one).
  virtual Task<void> setAlternateIconName(std::optional<std::string> name) = 0;
};

class HeadlessAppIconChanger final : public AppIconChanger {
 public:
  HeadlessAppIconChanger(std::filesystem::path dataDir, std::set<std::string> names)
      : file_(std::move(dataDir) / "launcher_icon"), names_(std::move(names)) {}

  Task<std::optional<std::string>> alternateIconName() override;
  Task<void> setAlternateIconName(std::optional<std::string> name) override;

  // The stored choice, read synchronously (the host's first frame).
  std::optional<std::string> current() const;
  void setOnChanged(std::function<void(const std::optional<std::string>&)> onChanged) {
    onChanged_ = std::move(onChanged);
  }
  // Tests: the next reads or switches throw.
  void failReads(bool fail) { failReads_ = fail; }
  void failSwitches(bool fail) { failSwitches_ = fail; }
  int switchCount() const { return switches_; }

 private:
  std::filesystem::path file_;
  std::set<std::string> names_;
  std::function<void(const std::optional<std::string>&)> onChanged_;
  bool failReads_ = false;
  bool failSwitches_ = false;
  int switches_ = 0;
};

}  // namespace plannora
