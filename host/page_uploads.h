// PageUploads: the files a person chose in the page's pickers, uploaded to the host and kept in
// the App's data folder (Picked/), where the App reads them by path like a picker's local copy.
// A stored file is named "<n>-<name>" with the name reduced to letters, digits, ".", "-" and
// "_" (nothing else of the browser's name reaches the file system); the page gets that name
// back and answers its prompt with it.
//
// Lifetime: owned by the host's main with the web server. Threading: store() from the server's
// thread, pathOf() from the loop; both only touch the file system and an atomic counter.
//
//   std::optional<std::string> name = uploads.store("Timetable (1).png", bytes);  // "1-Timetable1.png"
//   std::optional<std::filesystem::path> path = uploads.pathOf(*name);
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plannora::host {

class PageUploads {
 public:
  static constexpr std::size_t kMaxBytes = 25 * 1024 * 1024;

  explicit PageUploads(std::filesystem::path dataDir) : folder_(std::move(dataDir) / "Picked") {}

  // Writes the upload; the stored name, or nullopt when it cannot be written.
  std::optional<std::string> store(std::string_view browserName, std::string_view bytes);
  // The stored file's path, or nullopt when `storedName` is not a file of the folder.
  std::optional<std::filesystem::path> pathOf(std::string_view storedName) const;

  // The safe form of a browser's file name ("file" when nothing is left).
  static std::string safeName(std::string_view browserName);

 private:
  std::filesystem::path folder_;
  std::atomic<unsigned> next_{1};
};

}  // namespace plannora::host
