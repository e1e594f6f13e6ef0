#include "host/page_document_viewer.h"

#include "host/served_files.h"
#include "platform/core/log.h"

namespace plannora::host {

namespace fs = std::filesystem;

namespace {

// Percent-encodes a path for a URL, keeping "/" between its segments.
std::string urlPath(const std::string& relative) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : relative) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

Task<bool> PageDocumentViewer::open(std::string path) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(dataDir_, ec);
  const fs::path file = fs::weakly_canonical(fs::path(path), ec);
  if (ec) co_return false;
  const fs::path relative = file.lexically_relative(root);
  if (relative.empty() || relative.native().starts_with("..")) co_return false;
  if (!resolveHandedOverFile(dataDir_, relative.generic_string())) co_return false;
  boost::json::object details{{"name", file.filename().string()}, {"url", "/files/" + urlPath(relative.generic_string())}};
  // The dialog outlives this call. The prompts outlive the loop's work and close every open
  // dialog (releasing this task) when they go, so the spawned ask never outlives them.
  spawn(loop_, [](PagePrompts* prompts, boost::json::object shown) -> Task<void> {
    co_await prompts->ask("open-file", std::move(shown));
  }(&prompts_, std::move(details)), "host: document viewer");
  co_return true;
}

}  // namespace plannora::host
