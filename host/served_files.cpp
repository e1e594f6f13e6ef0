/*
 * Decides whether a requested path names a file that may be read, and which content type goes with
 * it. resolveInside() turns root and path into real locations and compares those, while
 * resolveHandedOverFile() adds a list of folders before that step and a check of the type after
 * it. The type table also answers contentTypeFor(), so one row settles both the header and whether
 * the data folder may serve the type. Nothing here changes shared state; reading the content is a
 * separate step that makes no check of its own.
 */
#include "host/served_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace plannora::host {

namespace fs = std::filesystem;

namespace {

// `extension` has to be in lower case with its dot, because fileType() lowers the file's extension
// before it searches.
struct FileType {
  std::string_view extension;
  std::string_view contentType;
  bool handedOver;  // may be served from the data folder
};

constexpr std::array kFileTypes{
    FileType{".html", "text/html; charset=utf-8", false},  FileType{".js", "text/javascript; charset=utf-8", false},
    FileType{".css", "text/css; charset=utf-8", false},    FileType{".json", "application/json", false},
    FileType{".ttf", "font/ttf", false},                   FileType{".otf", "font/otf", false},
    FileType{".woff2", "font/woff2", false},               FileType{".svg", "image/svg+xml", true},
    FileType{".png", "image/png", true},                   FileType{".jpg", "image/jpeg", true},
    FileType{".jpeg", "image/jpeg", true},                 FileType{".gif", "image/gif", true},
    FileType{".webp", "image/webp", true},                 FileType{".pdf", "application/pdf", true},
};

constexpr std::array<std::string_view, 2> kHandedOverFolders{"Documents", "Pictures"};

// The result points into the constant table, so it stays valid; nullptr means the extension has no
// row. "cat.PNG" is looked up as ".png". The lambda takes unsigned char because std::tolower is
// undefined for negative values.
const FileType* fileType(const fs::path& file) {
  std::string ext = file.extension().string();
  std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = std::ranges::find(kFileTypes, std::string_view(ext), &FileType::extension);
  return it == kFileTypes.end() ? nullptr : &*it;
}

}  // namespace

std::optional<fs::path> resolveInside(const fs::path& root, std::string_view relative) {
  // An empty root names no folder to stay inside, and the system's file calls would read a path
  // only up to its first NUL.
  if (root.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  // Joining an absolute path replaces the base, and ".." and symlinks are followed here, so `p` is
  // the real place whatever the spelling.
  fs::path p = fs::weakly_canonical(base / fs::path(relative), ec);
  if (ec) return std::nullopt;
  // Compares component by component: the root /srv/web does not admit /srv/web2/a, as a comparison
  // of plain strings would.
  auto [rootEnd, pathAt] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
  if (rootEnd != base.end()) return std::nullopt;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::optional<fs::path> resolveHandedOverFile(const fs::path& dataDir, std::string_view relative) {
  // Splits at the first slash: "Pictures/trips/a.png" gives "Pictures" and "trips/a.png".
  auto slash = relative.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view folder = relative.substr(0, slash);
  if (std::ranges::find(kHandedOverFolders, folder) == kHandedOverFolders.end()) return std::nullopt;
  // Resolved inside the served folder itself, so neither ".." nor a symlink reaches the stores.
  auto file = resolveInside(dataDir / folder, relative.substr(slash + 1));
  if (!file) return std::nullopt;
  // Taken from the resolved file, so a symlink is judged by its target's extension and not by its
  // own.
  const FileType* type = fileType(*file);
  if (!type || !type->handedOver) return std::nullopt;
  return file;
}

std::string contentTypeFor(const fs::path& file) {
  const FileType* type = fileType(file);
  return std::string(type ? type->contentType : "application/octet-stream");
}

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace plannora::host
