/*
 * Opens a path only if a regular file is there, and records only those it accepts.
 */
#include "platform/device/document_viewer.h"

#include <filesystem>

namespace plannora {

Task<bool> HeadlessDocumentViewer::open(std::string path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) co_return false;
  opened_.push_back(std::move(path));
  co_return true;
}

}  // namespace plannora
