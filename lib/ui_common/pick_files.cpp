#include "lib/ui_common/pick_files.h"

#include "platform/core/service_locator.h"
#include "platform/device/file_picker.h"

namespace plannora {

Task<std::vector<std::string>> pickFiles() {
  // Built before the co_await: g++ 12 cannot keep a braced list alive across a suspension.
  std::vector<FileTypeGroup> groups;
  groups.push_back(FileTypeGroup{.label = "Zip Files", .extensions = std::vector<std::string>(1, "zip")});
  auto picker = sl().get<FilePicker>();
  auto chosen = co_await picker->pickFiles(std::move(groups), /*allowMultiple=*/true);
  co_return chosen.value_or(std::vector<std::string>{});
}

}  // namespace plannora
