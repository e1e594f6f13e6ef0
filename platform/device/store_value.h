#pragma once
// The typed values of the preference and app-group stores, and how they sit in a SQLite row:
// a type column ("bool", "int", "double", "string", "string_list") beside a value column in
// the matching SQLite type (a string list as a JSON array of strings). Keeping the type apart
// means an int is never read back as a double, nor a string that looks like a number as one.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/device/sqlite_statement.h"

namespace plannora {

using StoreValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

// Binds the value's type name at typeIndex and the value at valueIndex.
void bindStoreValue(SqliteStatement& statement, int typeIndex, int valueIndex,
                    const StoreValue& value);

// Reads a value written by bindStoreValue; an unknown type or an unreadable list gives nothing.
std::optional<StoreValue> readStoreValue(const SqliteStatement& statement, int typeColumn,
                                         int valueColumn);

}  // namespace plannora
