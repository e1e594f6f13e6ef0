/*
 * Makes a uniquely named directory and deletes it with its contents when the owning object is
 * destroyed.
 */
#include "platform/device/temp_data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace plannora {
namespace {

DataDir makeTemporary() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plannora-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on pattern holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  auto dir = DataDir::at(pattern);
  if (!dir) throw std::system_error(EIO, std::generic_category(), dir.error().message);
  return *dir;
}

}  // namespace

TempDataDir::TempDataDir() : dataDir_(makeTemporary()) {}

// The path is copied and only ownership moves, so the moved-from object still answers path() but
// deletes nothing.
TempDataDir::TempDataDir(TempDataDir&& other) noexcept
    : dataDir_(other.dataDir_), owner_(std::exchange(other.owner_, false)) {}

TempDataDir::~TempDataDir() {
  if (!owner_) return;
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_.path(), ignored);
}

}  // namespace plannora
