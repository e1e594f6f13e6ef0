#pragma once
// Reading a JSON text straight into records in one pass, without a document tree: the parser's
// events go to a StreamReader per container the caller wants read as it streams by (the answer,
// each entry of a list, an entry's metadata object, ...). A member a reader does not want is
// skipped; a member it wants is handed over as a small value (a scalar, or a container kept whole
// where the reader has no reader of its own for it), so records are read with the same field
// readers (json_members.h), the same defaults and the same errors as when read from a tree.
//
// Records are read in place: a reader is given the record (or the list) it fills, so nothing
// large is moved on its way up.
//
// Errors: a malformed text throws std::invalid_argument as json::decode does, with the same
// text, whatever the readers met before the fault. Readers keep their own errors (StreamedPart)
// and the caller throws them once the text has parsed, in the order a reader of the tree would
// have met them.
//
// Threading: one read on one thread; the readers belong to the read.
//
//   PNRScheduleData day;
//   json::StreamedPart part;
//   DayDocumentReader reader(day, part);    // a StreamReader: slots, nested readers, end()
//   json::readStream(text, reader);         // throws on malformed text
//   part.taken();                           // throws the error a reader met
#include <exception>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <boost/json/value.hpp>

#include "platform/core/json_members.h"

namespace plannora::json {

// How a nested record that a streaming reader read in place came out: whether it was read
// (then it is in its record already) and the error its reader met, if any. The record's reader
// throws the error where a reader of the tree would have thrown it.
struct StreamedPart {
  bool read = false;
  std::exception_ptr error;

  void drop() { *this = {}; }
  // Runs the nested record's read and notes how it came out.
  template <class F>
  void settle(F&& readInPlace) {
    read = true;
    try {
      readInPlace();
    } catch (...) {
      error = std::current_exception();
    }
  }
  // For the record that holds the part: true when the part was read in place (throws its error).
  bool taken() const {
    if (read && error) std::rethrow_exception(error);
    return read;
  }
};

// One object or array read as the text streams by.
class StreamReader {
 public:
  virtual ~StreamReader() = default;

  // Objects: the slot a member's value goes to, or -1 to skip the value unread.
  virtual int slotOf(std::string_view /*key*/) { return -1; }
  // Arrays: the slot the next element goes to, or -1 to skip it.
  virtual int nextElement() { return 0; }
  // A reader for the object (or array) that starts as the value of `slot`; nullptr keeps the
  // container whole as the slot's value.
  virtual std::unique_ptr<StreamReader> open(int /*slot*/, bool /*isObject*/) { return nullptr; }
  // Where the value of `slot` (a scalar, null, or a container kept whole) is built; filled()
  // follows once it is there. The value lives in the read's arena: the root reader drops it
  // (or is destroyed) before readStream returns; nested readers end within the read anyway.
  virtual std::optional<boost::json::value>& place(int slot) = 0;
  virtual void filled(int /*slot*/) {}
  // The reader open() gave for `slot` has seen its container end (and has ended).
  virtual void close(int /*slot*/, StreamReader& /*child*/) {}
  // This reader's own container has ended.
  virtual void end() {}
};

// An object reader whose members land in the slots of a MemberTable, to be read afterwards as
// Fields, as MemberTable::read gives them from a tree (a null member reads as missing; of a key
// given twice, the last value counts, as in a tree). Readers for nested containers are added
// by overriding open() and dropNested().
template <std::size_t N>
class MembersReader : public StreamReader {
 public:
  // nestedSlots: a bit per slot that may have a nested reader (whose record dropNested drops).
  explicit MembersReader(const MemberTable<N>& keys, std::uint64_t nestedSlots = 0)
      : keys_(keys), nestedSlots_(nestedSlots) {}

  int slotOf(std::string_view key) override { return keys_.slotOf(key); }
  std::optional<boost::json::value>& place(int slot) override {
    if ((nestedSlots_ >> slot) & 1) dropNested(slot);
    return values_[static_cast<std::size_t>(slot)];
  }

 protected:
  // A later value of the key replaces what a nested reader read for slot: drop it.
  virtual void dropNested(int /*slot*/) {}
  // What open() calls before it gives slot a nested reader: an earlier value of the key goes.
  void clearValue(int slot) { values_[static_cast<std::size_t>(slot)].reset(); }

  std::array<Field, N> fields() const {
    std::array<Field, N> out;
    for (std::size_t i = 0; i < N; ++i) {
      const auto& v = values_[i];
      out[i] = {v && !v->is_null() ? &*v : nullptr, keys_.key(i)};
    }
    return out;
  }

 private:
  static_assert(N <= 64, "one bit per slot in nestedSlots");
  const MemberTable<N>& keys_;
  std::uint64_t nestedSlots_;
  std::array<std::optional<boost::json::value>, N> values_;
};

// Parses text (the options json::decode parses with) and hands the document to root as the
// value of slot root.nextElement(). Throws std::invalid_argument("malformed JSON: ...") as
// json::decode does; an exception a reader lets out is passed on after the parser stops.
void readStream(std::string_view text, StreamReader& root);

}  // namespace plannora::json
