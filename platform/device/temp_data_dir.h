#pragma once
// A fresh, empty data directory under the system's temp directory, removed with everything in
// it when the object goes away. For tests (and throw-away runs); any target may use it.
//
// Lifetime: owns the directory; move-only. Threading: as DataDir.
//
//   TempDataDir temp;
//   auto prefs = PreferencesStore::open(temp.dataDir().preferencesFile());
#include "platform/device/data_dir.h"

namespace plannora {

class TempDataDir {
 public:
  TempDataDir();  // throws std::system_error when no directory can be made
  TempDataDir(TempDataDir&& other) noexcept;
  TempDataDir& operator=(TempDataDir&&) = delete;
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  ~TempDataDir();

  const DataDir& dataDir() const { return dataDir_; }
  const std::filesystem::path& path() const { return dataDir_.path(); }

 private:
  DataDir dataDir_;
  bool owner_ = true;
};

}  // namespace plannora
