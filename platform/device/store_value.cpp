/*
 * Translates a StoreValue to and from two statement columns, a type name and the value. Writing
 * picks the name by the variant's active alternative; reading compares that name to choose which
 * column reader to use. Lists pass through JSON text in both directions.
 */
#include "platform/device/store_value.h"

#include <boost/json.hpp>

namespace plannora {
namespace {

// Indexed by the variant's index(), so the order must follow StoreValue's alternatives: a
// std::string has index 3 and gets "string". The names are stored in rows and compared in
// readStoreValue, so changing one makes existing rows unreadable.
constexpr const char* kTypeNames[] = {"bool", "int", "double", "string", "string_list"};

std::string encodeList(const std::vector<std::string>& list) {
  boost::json::array array;
  array.reserve(list.size());
  for (const auto& item : list) array.emplace_back(item);
  return boost::json::serialize(array);
}

std::optional<std::vector<std::string>> decodeList(const std::string& text) {
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec);
  if (ec || !parsed.is_array()) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& item : parsed.as_array()) {
    // One item of another type rejects the whole list: ["a",1] gives nothing rather than a list of
    // one. An empty array is valid and gives an empty list.
    if (!item.is_string()) return std::nullopt;
    list.emplace_back(item.as_string());
  }
  return list;
}

}  // namespace

void bindStoreValue(SqliteStatement& statement, int typeIndex, int valueIndex,
                    const StoreValue& value) {
  statement.bind(typeIndex, kTypeNames[value.index()]);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          statement.bind(valueIndex, std::int64_t{v ? 1 : 0});
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          // The encoded text is a temporary, which works because bind has SQLite copy it.
          statement.bind(valueIndex, encodeList(v));
        } else {
          statement.bind(valueIndex, v);
        }
      },
      value);
}

std::optional<StoreValue> readStoreValue(const SqliteStatement& statement, int typeColumn,
                                         int valueColumn) {
  // Built in place: copying a fresh variant into the optional trips a false
  // -Wmaybe-uninitialized in g++ 12.
  std::optional<StoreValue> value;
  // A NULL type reads as an empty string, matches no branch and leaves the result empty.
  const std::string type = statement.columnText(typeColumn);
  if (type == "bool") {
    value.emplace(std::in_place_type<bool>, statement.columnInt(valueColumn) != 0);
  } else if (type == "int") {
    value.emplace(std::in_place_type<std::int64_t>, statement.columnInt(valueColumn));
  } else if (type == "double") {
    value.emplace(std::in_place_type<double>, statement.columnDouble(valueColumn));
  } else if (type == "string") {
    value.emplace(std::in_place_type<std::string>, statement.columnText(valueColumn));
  } else if (type == "string_list") {
    if (auto list = decodeList(statement.columnText(valueColumn))) {
      value.emplace(std::in_place_type<std::vector<std::string>>, std::move(*list));
    }
  }
  return value;
}

}  // namespace plannora
