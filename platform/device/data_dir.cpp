/*
 * Settles which directory holds a profile's files and makes sure it exists. The command line is
 * turned into a list of views, the list yields at most one chosen path, and the environment or a
 * default fills the gap. Both routes end in at(), which makes the path absolute, creates its
 * levels and only then builds the DataDir.
 */
#include "platform/device/data_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace plannora {
namespace {

StoreError invalid(std::string message) {
  return {StoreError::Kind::InvalidArgument, std::move(message)};
}

std::filesystem::path defaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "plannora";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "plannora";
}

}  // namespace

StoreResult<DataDir> DataDir::fromCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return fromArguments(args);
}

StoreResult<DataDir> DataDir::fromArguments(std::span<const std::string_view> args) {
  std::optional<std::string_view> chosen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == kOption) {
      if (i + 1 == args.size()) return std::unexpected(invalid("--data-dir needs a directory"));
      // Stepping the index here keeps the value from being read as an option itself. A later
      // option overwrites an earlier one.
      chosen = args[++i];
    } else if (arg.starts_with(kOption) && arg.size() > kOption.size() &&
               arg[kOption.size()] == '=') {
      chosen = arg.substr(kOption.size() + 1);
    }
  }
  // Checked before the environment is read, so an empty option is an error and does not fall back
  // to the variable.
  if (chosen && chosen->empty()) return std::unexpected(invalid("--data-dir is empty"));
  if (!chosen) {
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) chosen = env;
  }
  return at(chosen ? std::filesystem::path(*chosen) : defaultDirectory());
}

StoreResult<DataDir> DataDir::at(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(directory, ec);
  if (ec) return std::unexpected(StoreError{StoreError::Kind::Io, ec.message()});
  if (auto made = createDirectories(absolute); !made) return std::unexpected(made.error());
  return DataDir(absolute.lexically_normal());
}

StoreResult<void> DataDir::createDirectories(const std::filesystem::path& directory) {
  // Walk down from the root so each missing level is made with 0700 (not 0777 & ~umask).
  std::filesystem::path current;
  for (const auto& part : directory.lexically_normal()) {
    current /= part;
    // A trailing slash gives an empty last part, and the root itself needs no mkdir.
    if (part.empty() || current == current.root_path()) continue;
    // Existing levels are normal, and another process may make one first. EEXIST also covers a
    // plain file as the last level, which the check after the loop refuses.
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
      return std::unexpected(StoreError{StoreError::Kind::Io, "cannot create " + current.string() +
                                                                  ": " + std::strerror(errno)});
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) {
    return std::unexpected(
        StoreError{StoreError::Kind::Io, directory.string() + " is not a directory"});
  }
  return {};
}

}  // namespace plannora
