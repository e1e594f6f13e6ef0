// Which files on disk the host's page may load, and as what type.
//
// The App's data folder holds its stores (preferences.sqlite, keychain.sqlite, the app-group
// suites) next to the files it hands to the page. Only two of its sub-folders are served, and
// only pictures and PDFs in them:
//   Documents/  what the App downloaded (the PDF export)
//   Pictures/   pictures the App shows on its screen (ImageSource::file("Pictures/cat.png"))
// Everything else in the data folder is never served, whatever its name or type.
//
// Threading: pure functions over the file system.
//   resolveHandedOverFile(dataDir, "Documents/plan.pdf")  // dataDir/Documents/plan.pdf
//   resolveHandedOverFile(dataDir, "keychain.sqlite")     // nullopt
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plannora::host {

// `relative` inside `root` (no "..", symlink or absolute path leading out), or nullopt when it
// is outside or not a regular file.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, std::string_view relative);

// `relative` (as in /files/<relative>) when it names a picture or PDF inside one of the data
// folder's served sub-folders; nullopt otherwise.
std::optional<std::filesystem::path> resolveHandedOverFile(const std::filesystem::path& dataDir,
                                                           std::string_view relative);

// The Content-Type for a file name ("application/octet-stream" when unknown).
std::string contentTypeFor(const std::filesystem::path& file);

std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace plannora::host
