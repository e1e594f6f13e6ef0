/*
 * Turns the app-group store's typed reads into plain optionals. The value getters fold a null
 * store, a failed read and an absent value into nullopt, so callers cannot tell these apart; the
 * two numeric getters also try the other numeric type before giving up.
 */
#include "widgets/common/app_group_reader.h"

#include <cmath>

#include "widgets/common/background_intent.h"

namespace plannora::widgets {

AppGroupReader AppGroupReader::open(const DataDir& dataDir) {
  auto store = AppGroupStore::open(dataDir.appGroupDirectory(), kAppGroupId);
  if (!store) return AppGroupReader(nullptr);
  return AppGroupReader(std::shared_ptr<AppGroupStore>(std::move(*store)));
}

std::optional<std::string> AppGroupReader::string(std::string_view key) const {
  if (!store_) return std::nullopt;
  auto value = store_->getString(key);
  return value ? *value : std::nullopt;
}

std::optional<double> AppGroupReader::number(std::string_view key) const {
  if (!store_) return std::nullopt;
  if (auto d = store_->getDouble(key); d && *d) return **d;
  if (auto i = store_->getInt(key); i && *i) return static_cast<double>(**i);
  return std::nullopt;
}

std::optional<std::int64_t> AppGroupReader::integer(std::string_view key) const {
  if (!store_) return std::nullopt;
  if (auto i = store_->getInt(key); i && *i) return **i;
  // Only a finite whole double converts: 3.0 gives 3, 3.5 gives nothing. The bound sits just under
  // 2^63 (about 9.22e18), because casting a double outside the int64 range is undefined.
  if (auto d = store_->getDouble(key); d && *d && std::isfinite(**d) && std::trunc(**d) == **d &&
                                       std::fabs(**d) < 9.2e18)
    return static_cast<std::int64_t>(**d);
  return std::nullopt;
}

std::optional<bool> AppGroupReader::boolean(std::string_view key) const {
  if (!store_) return std::nullopt;
  auto value = store_->getBool(key);
  return value ? *value : std::nullopt;
}

std::int64_t AppGroupReader::reloadGeneration(std::string_view kind) const {
  if (!store_) return 0;
  // A failed read gives 0, the same as no request.
  auto generation = store_->reloadGeneration(kind);
  return generation ? *generation : 0;
}

}  // namespace plannora::widgets
