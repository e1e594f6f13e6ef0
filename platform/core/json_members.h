#pragma once
// Readers over members already looked up, and a table that looks up every member a reader
// wants in one pass over an object (for records read in bulk, such as a day of entries).
//
// Threading: a MemberTable is immutable once built and may be shared; the readers are free
// functions on values the caller owns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

namespace plannora::json {

// A member already looked up: its value (nullptr when missing or null) and its key, which the
// readers below name in their errors. They read as json.h's readers do with (obj, key).
struct Field {
  const boost::json::value* value = nullptr;
  std::string_view key;
};
std::optional<std::string> optString(Field field);
std::string optString(Field field, std::string def);
std::optional<std::int64_t> optInt(Field field);
std::optional<bool> optBool(Field field);
bool optBool(Field field, bool def);
const boost::json::array* optList(Field field);
const boost::json::object* optObject(Field field);

// Reads the members of objects of one shape in one pass: each member whose key is one of the
// N `keys` lands in its slot. For a reader that asks for many keys (most of them often missing),
// this is cheaper than a look-up per key. Build the table once (a static) and read with it.
//
//   static const json::MemberTable<2> table({"id", "title"});
//   auto fields = table.read(obj);            // fields[0] is "id", fields[1] is "title"
//   std::string id = json::optString(fields[0], "");
class MemberIndex {
 public:
  explicit MemberIndex(const std::string_view* keys, std::size_t count);
  // The slot of `key`, or -1 when it is not one of the keys.
  int find(std::string_view key) const;

 private:
  static std::size_t hash(std::string_view key);
  const std::string_view* keys_;
  std::vector<std::int16_t> slots_;  // open addressing: key index, -1 for an empty slot
};

template <std::size_t N>
class MemberTable {
 public:
  explicit MemberTable(const std::string_view (&keys)[N]) : keys_(std::to_array(keys)), index_(keys_.data(), N) {}
  MemberTable(const MemberTable&) = delete;
  MemberTable& operator=(const MemberTable&) = delete;

  std::array<Field, N> read(const boost::json::object& obj) const {
    std::array<Field, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i].key = keys_[i];
    for (const auto& member : obj) {
      const int slot = index_.find(std::string_view(member.key().data(), member.key().size()));
      if (slot >= 0 && !member.value().is_null()) out[static_cast<std::size_t>(slot)].value = &member.value();
    }
    return out;
  }

  // The slot of `key`, or -1 when it is not one of the keys (for readers fed member by member).
  int slotOf(std::string_view key) const { return index_.find(key); }
  std::string_view key(std::size_t slot) const { return keys_[slot]; }

 private:
  std::array<std::string_view, N> keys_;
  MemberIndex index_;
};

}  // namespace plannora::json
