/*
 * Keeps the chosen icon name in a small file that is read afresh on each query, so a new instance
 * finds the earlier choice. A switch passes its checks first, then replaces the file, then tells
 * the listener; a refusal throws before the stored choice is touched.
 */
#include "platform/device/app_icon_changer.h"

#include <fstream>
#include <system_error>

namespace plannora {

std::optional<std::string> HeadlessAppIconChanger::current() const {
  std::ifstream in(file_);
  std::string name;
  if (!in || !std::getline(in, name) || name.empty()) return std::nullopt;
  return name;
}

Task<std::optional<std::string>> HeadlessAppIconChanger::alternateIconName() {
  if (failReads_) throw AppIconError("the launcher icon cannot be read");
  co_return current();
}

Task<void> HeadlessAppIconChanger::setAlternateIconName(std::optional<std::string> name) {
  // Counted before the checks, so refused attempts count too.
  ++switches_;
  if (failSwitches_) throw AppIconError("the launcher icon could not be changed");
  if (name && !names_.contains(*name)) throw AppIconError("no alternate launcher icon is named \"" + *name + "\"");
  // Written beside and renamed over, so a crash never leaves half a name.
  const std::filesystem::path next = file_.string() + ".next";
  {
    std::ofstream out(next, std::ios::trunc);
    // Choosing the primary icon writes an empty file, which current() reads back as no name.
    out << name.value_or("");
    if (!out) throw AppIconError("the launcher icon choice could not be stored");
  }
  std::error_code error;
  std::filesystem::rename(next, file_, error);
  if (error) throw AppIconError("the launcher icon choice could not be stored: " + error.message());
  // Runs after the rename, so a listener that calls current() already sees the new choice.
  if (onChanged_) onChanged_(name);
  co_return;
}

}  // namespace plannora
