/*
 * Finds a key's position in a fixed list by open addressing; the constructor and find() must probe
 * in the same order. The key array is not copied, so it must outlive the index.
 */
#include "platform/core/json_members.h"

namespace plannora::json {

std::size_t MemberIndex::hash(std::string_view key) {
  if (key.empty()) return 0;
  const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(key[i])); };
  return key.size() * 131 + at(0) * 31 + at(key.size() / 2) * 7 + at(key.size() - 1);
}

MemberIndex::MemberIndex(const std::string_view* keys, std::size_t count) : keys_(keys) {
  // A power of two makes the mask work as a modulo, and the spare slots end every probe: 20 keys
  // get 128 slots.
  std::size_t capacity = 16;
  while (capacity < count * 4) capacity *= 2;
  slots_.assign(capacity, -1);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = hash(keys_[i]) & (capacity - 1);
    while (slots_[at] >= 0) at = (at + 1) & (capacity - 1);
    slots_[at] = static_cast<std::int16_t>(i);
  }
}

int MemberIndex::find(std::string_view key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash(key) & mask; slots_[at] >= 0; at = (at + 1) & mask) {
    // Different keys can share a hash, so the text decides.
    if (keys_[slots_[at]] == key) return slots_[at];
  }
  return -1;
}

}  // namespace plannora::json
