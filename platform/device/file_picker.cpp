/*
 * Filters scripted answers by extension, as a chooser would. Each pickFiles() call records its
 * request, then takes one answer from the front of the queue.
 */
#include "platform/device/file_picker.h"

#include <algorithm>
#include <cctype>

namespace plannora {

bool isAcceptedFile(const std::string& path, const std::vector<FileTypeGroup>& groups) {
  if (groups.empty()) return true;
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  std::string ext;
  // A dot counts only after the last slash: in "/d.zip/readme" it comes before, so the extension
  // stays empty.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = path.substr(dot + 1);
  std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::ranges::any_of(groups, [&](const FileTypeGroup& g) {
    return g.extensions.empty() || std::ranges::find(g.extensions, ext) != g.extensions.end();
  });
}

Task<std::optional<std::vector<std::string>>> HeadlessFilePicker::pickFiles(std::vector<FileTypeGroup> acceptedTypes,
                                                                           bool allowMultiple) {
  // Copied, not moved, because the filter below still needs the groups.
  requests_.push_back(Request{acceptedTypes, allowMultiple});
  if (answers_.empty()) co_return std::nullopt;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  if (!answer) co_return std::nullopt;
  std::vector<std::string> chosen;
  for (auto& path : *answer) {
    if (!isAcceptedFile(path, acceptedTypes)) continue;
    chosen.push_back(std::move(path));
    if (!allowMultiple) break;
  }
  // May be an empty list when no path was accepted, which differs from the nullopt of a cancel.
  co_return chosen;
}

}  // namespace plannora
