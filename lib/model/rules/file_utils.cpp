/*
 * Helpers for files picked by path: extension tests, an image size limit, a readable size and the
 * bare file name. Extension tests look only at the path text and never open the file, while the
 * size functions ask the file system.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "lib/model/rules/utils.h"
#include "platform/core/log.h"

namespace plannora {

namespace {
std::string lowerExtension(std::string_view path) {
  const auto dot = path.rfind('.');
  std::string ext(dot == std::string_view::npos ? path : path.substr(dot + 1));
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // bytes above 127 can be.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}
}  // namespace

bool Utils::validateImageExtension(std::string_view path) {
  const auto ext = lowerExtension(path);
  return ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif" || ext == "webp";
}

bool Utils::validateZipFileExtension(std::string_view path) { return lowerExtension(path) == "zip"; }

Task<bool> Utils::validateImageSizeAsync(std::string path) {
  std::error_code ec;
  // With an error code the call reports a missing or unreadable file instead of throwing, and the
  // image is then refused.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    log::debug("Failed to get file size: {}", ec.message());
    co_return false;
  }
  // The limit is inclusive: exactly 2 * 1024 * 1024 bytes still passes.
  co_return size <= 2097152;
}

std::string Utils::getFormattedFileSize(std::string_view path) {
  if (path.empty()) return {};
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
  if (ec) return {};
  if (size < 1024) return fmt::format("{} B", size);
  // Units step by 1024, so 1536 bytes reads "1.5 KB".
  if (size < 1048576) return fmt::format("{:.1f} KB", static_cast<double>(size) / 1024.0);
  return fmt::format("{:.1f} MB", static_cast<double>(size) / 1048576.0);
}

std::string Utils::getFileNameFromPath(std::string_view path) {
  if (path.empty()) return {};
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace plannora
