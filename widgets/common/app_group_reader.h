#pragma once
// AppGroupReader: the widget side of the app-group store: read-only, typed, and silent. A
// store that cannot be opened, a missing key, a value of another type or a failed read all
// read as absent; nothing is logged or raised, so a widget always has something to draw.
//
// Every read goes to the file, so each timeline request sees what the app wrote last.
//
// Lifetime: one per request or per program run. Threading: any (the store locks).
//
//   AppGroupReader store = AppGroupReader::open(dataDir);
//   auto text = store.string("_glanceSnapshotJson");
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/app_group_store.h"
#include "platform/device/data_dir.h"

namespace plannora::widgets {

class AppGroupReader {
 public:
  // The suite "group.com.plannora.app" of the data directory; an unopenable suite reads as
  // empty.
  static AppGroupReader open(const DataDir& dataDir);
  // Over an already open suite (null: empty).
  explicit AppGroupReader(std::shared_ptr<AppGroupStore> store) : store_(std::move(store)) {}

  bool isOpen() const { return store_ != nullptr; }
  std::optional<std::string> string(std::string_view key) const;
  // A stored double, or an integer read as a double.
  std::optional<double> number(std::string_view key) const;
  // A stored integer, or a whole double.
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  // The generation of the app's latest reload request covering `kind` (0 when none).
  std::int64_t reloadGeneration(std::string_view kind) const;

 private:
  std::shared_ptr<AppGroupStore> store_;
};

}  // namespace plannora::widgets
