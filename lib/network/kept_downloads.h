#pragma once
// Saved exports do not pile up: after each download the newest few "schedule_<ms>.pdf" files
// stay in the documents folder and older ones are removed; other files are left alone.
// Threading: file system calls on the calling thread.
#include <cstddef>
#include <filesystem>

namespace plannora {

inline constexpr std::size_t kKeptDownloads = 5;
void keepNewestDownloads(const std::filesystem::path& folder);

}  // namespace plannora
