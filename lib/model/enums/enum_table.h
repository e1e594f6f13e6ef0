#pragma once
// EnumTraits: the one table per enumeration that lists its members in declaration order with
// their identifier names and wire strings. Every enumeration of the model specialises it; the
// generic helpers below read the table, so an enumeration's order, names and wire strings are
// written down exactly once.
//
// Each enumeration keeps its own text-to-member function (getScheduleEnumFromString, ...)
// because their defaults and matching rules differ; those are built on enumFromWire and
// enumFromName.
//
// Lifetime: constant tables. Threading: read-only, safe from any thread.
//
//   wireString(ScheduleItemType::task);             // "TASK"
//   identifierName(ScheduleItemType::extras);       // "extras"
//   enumFromWire<ScheduleItemType>("EXAM");         // ScheduleItemType::exam
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace plannora {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;  // the identifier name, as written in code
  std::string_view wire;  // the text exchanged with the backend or stored
};

// Specialise with `static constexpr std::array<EnumEntry<E>, N> entries{...};`
template <class E>
struct EnumTraits;

template <class E>
constexpr const auto& enumEntries() {
  return EnumTraits<E>::entries;
}

template <class E>
constexpr std::string_view wireString(E e) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.value == e) return entry.wire;
  return {};
}

template <class E>
constexpr std::string_view identifierName(E e) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.value == e) return entry.name;
  return {};
}

// Position of the member in declaration order.
template <class E>
constexpr std::size_t enumIndex(E e) {
  const auto& entries = EnumTraits<E>::entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].value == e) return i;
  return entries.size();
}

// The first member, in declaration order, whose wire string equals the text exactly.
template <class E>
constexpr std::optional<E> enumFromWire(std::string_view text) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.wire == text) return entry.value;
  return std::nullopt;
}

// The member whose identifier name equals the text exactly.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view text) {
  for (const auto& entry : EnumTraits<E>::entries)
    if (entry.name == text) return entry.value;
  return std::nullopt;
}

template <class E>
std::vector<E> allValues() {
  std::vector<E> out;
  for (const auto& entry : EnumTraits<E>::entries) out.push_back(entry.value);
  return out;
}

}  // namespace plannora
