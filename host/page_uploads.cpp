/*
 * Stores uploaded bytes under a numbered, reduced file name and turns that name back into a path.
 * store() passes the browser's name through safeName() and returns the name it wrote, which is the
 * form pathOf() expects.
 */
#include "host/page_uploads.h"

#include <fstream>

#include "host/served_files.h"

namespace plannora::host {

std::string PageUploads::safeName(std::string_view browserName) {
  // Only the last component: a browser may send a path.
  if (auto slash = browserName.find_last_of("/\\"); slash != std::string_view::npos)
    browserName = browserName.substr(slash + 1);
  std::string name;
  for (char c : browserName) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                c == '-' || c == '_';
    // Only kept characters count towards the limit of 80, so dropped ones such as spaces use up
    // none of it.
    if (keep && name.size() < 80) name += c;
  }
  while (!name.empty() && name.front() == '.') name.erase(0, 1);  // no hidden files, no ".."
  return name.empty() ? "file" : name;
}

std::optional<std::string> PageUploads::store(std::string_view browserName, std::string_view bytes) {
  if (bytes.size() > kMaxBytes) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return std::nullopt;
  // The counter keeps equal names apart: two uploads of "a.png" in a row become "1-a.png" and
  // "2-a.png".
  std::string name = std::to_string(next_++) + "-" + safeName(browserName);
  std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.good()) return std::nullopt;
  return name;
}

std::optional<std::filesystem::path> PageUploads::pathOf(std::string_view storedName) const {
  if (storedName.find('/') != std::string_view::npos) return std::nullopt;
  return resolveInside(folder_, storedName);
}

}  // namespace plannora::host
