#pragma once
// The per-profile data directory: where one installation of the app keeps its preferences,
// keychain and app-group suites. Two profiles (two data directories) are two separate phones.
//
// Chosen, first match wins:
//   1. the command-line option "--data-dir <path>" or "--data-dir=<path>";
//   2. the environment variable PLANNORA_DATA_DIR;
//   3. $XDG_DATA_HOME/plannora, else $HOME/.local/share/plannora.
// Tests use TempDataDir (temp_data_dir.h) instead.
//
// Directories are created on demand with mode 0700 (they hold the keychain file).
// Lifetime: a plain value. Threading: immutable, safe to share.
//
//   auto dir = DataDir::fromCommandLine(argc, argv);
//   auto prefs = PreferencesStore::open(dir->preferencesFile());
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/device/store_error.h"

namespace plannora {

class DataDir {
 public:
  static constexpr std::string_view kOption = "--data-dir";
  static constexpr const char* kEnvironmentVariable = "PLANNORA_DATA_DIR";

  // Resolves the directory as above (the path made absolute, so child processes started in
  // another working directory agree) and creates it. A "--data-dir" without a value, or an
  // empty value, is an InvalidArgument error.
  static StoreResult<DataDir> fromCommandLine(int argc, const char* const* argv);
  static StoreResult<DataDir> fromArguments(std::span<const std::string_view> args);

  // Uses the given directory, creating it when missing.
  static StoreResult<DataDir> at(const std::filesystem::path& directory);

  // Creates a directory and its missing parents with mode 0700.
  static StoreResult<void> createDirectories(const std::filesystem::path& directory);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path preferencesFile() const { return path_ / "preferences.sqlite"; }
  std::filesystem::path keychainFile() const { return path_ / "keychain.sqlite"; }
  // The shared directory that holds the app-group suites (AppGroupStore creates it).
  std::filesystem::path appGroupDirectory() const { return path_ / "app-groups"; }

 private:
  explicit DataDir(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
};

}  // namespace plannora
