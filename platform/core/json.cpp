/*
 * Reads typed members out of Boost.JSON objects, parses text into values and builds objects key by
 * key. The (object, key) readers look a key up through present(), which folds missing and null
 * into nullptr; the string, int, bool, list and object ones then pass a Field to the readers of
 * looked-up members, so both forms fail with the same message. ObjectWriter brings each put() down
 * to putValue() or putAbsent(), where the key policy decides what is stored. Lists and objects are
 * returned as pointers or references into the caller's value, strings as copies.
 */
#include "platform/core/json.h"

#include "platform/core/json_members.h"

#include <algorithm>

#include <fmt/format.h>

namespace plannora::json {
namespace {

namespace bj = boost::json;

// Being noreturn lets asInt and optNum end in this call without a return value. Reading "three" as
// an int under "count" gives: JSON key "count": expected int, found string.
[[noreturn]] void kindError(std::string_view key, std::string_view expected, const bj::value& found) {
  throw JsonTypeError(fmt::format("JSON key \"{}\": expected {}, found {}", key, expected, kindName(found)));
}

// The value under key, or nullptr when missing or null.
const bj::value* present(const bj::object& obj, std::string_view key) {
  const bj::value* v = obj.if_contains(key);
  return v == nullptr || v->is_null() ? nullptr : v;
}

// The parser stores an integer as uint64 when it is too large for int64, so 9223372036854775808
// throws as out of range. A uint64 of 7 put there by code is converted. The range test must come
// before the cast, which would otherwise turn a large value negative.
std::int64_t asInt(std::string_view key, const bj::value& v) {
  if (v.is_int64()) return v.get_int64();
  if (v.is_uint64()) {
    if (v.get_uint64() > static_cast<std::uint64_t>(INT64_MAX)) {
      throw JsonTypeError(fmt::format("JSON key \"{}\": int {} out of range", key, v.get_uint64()));
    }
    return static_cast<std::int64_t>(v.get_uint64());
  }
  kindError(key, "int", v);
}

}  // namespace

std::string_view kindName(const bj::value& value) {
  switch (value.kind()) {
    case bj::kind::null: return "null";
    case bj::kind::bool_: return "bool";
    case bj::kind::int64:
    case bj::kind::uint64: return "int";
    case bj::kind::double_: return "double";
    case bj::kind::string: return "string";
    case bj::kind::array: return "list";
    case bj::kind::object: return "object";
  }
  // Every kind returns from the switch, so this is reached only by a value outside the
  // enumeration.
  return "unknown";
}

std::optional<std::string> optString(Field f) {
  if (f.value == nullptr) return std::nullopt;
  if (!f.value->is_string()) kindError(f.key, "string", *f.value);
  return std::string(f.value->get_string());
}

// The default stands in for a missing or null value, not for an empty string, which is returned as
// it is.
std::string optString(Field f, std::string def) {
  if (f.value == nullptr) return def;
  if (!f.value->is_string()) kindError(f.key, "string", *f.value);
  return std::string(f.value->get_string());
}

std::optional<std::int64_t> optInt(Field f) {
  if (f.value == nullptr) return std::nullopt;
  return asInt(f.key, *f.value);
}

std::optional<bool> optBool(Field f) {
  if (f.value == nullptr) return std::nullopt;
  if (!f.value->is_bool()) kindError(f.key, "bool", *f.value);
  return f.value->get_bool();
}

// The default is applied after the kind check, so a value such as "yes" throws instead of turning
// into def.
bool optBool(Field f, bool def) { return optBool(f).value_or(def); }

// The pointer refers into the document: it must not be used after that value is destroyed or the
// array is moved or replaced.
const bj::array* optList(Field f) {
  if (f.value == nullptr) return nullptr;
  if (!f.value->is_array()) kindError(f.key, "list", *f.value);
  return &f.value->get_array();
}

const bj::object* optObject(Field f) {
  if (f.value == nullptr) return nullptr;
  if (!f.value->is_object()) kindError(f.key, "object", *f.value);
  return &f.value->get_object();
}

std::optional<std::string> optString(const bj::object& obj, std::string_view key) {
  return optString(Field{present(obj, key), key});
}

std::string optString(const bj::object& obj, std::string_view key, std::string def) {
  return optString(Field{present(obj, key), key}, std::move(def));
}

std::optional<std::int64_t> optInt(const bj::object& obj, std::string_view key) {
  return optInt(Field{present(obj, key), key});
}

std::int64_t optInt(const bj::object& obj, std::string_view key, std::int64_t def) {
  return optInt(obj, key).value_or(def);
}

// No widening takes place: the text 3 parses as an integer and throws here, while 3.0 is read. Use
// optNum where both spellings may arrive.
std::optional<double> optDouble(const bj::object& obj, std::string_view key) {
  const bj::value* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_double()) kindError(key, "double", *v);
  return v->get_double();
}

double optDouble(const bj::object& obj, std::string_view key, double def) {
  return optDouble(obj, key).value_or(def);
}

// Integers beyond 2^53 lose precision in the conversion: 9007199254740993 comes back as
// 9007199254740992.
std::optional<double> optNum(const bj::object& obj, std::string_view key) {
  const bj::value* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (v->is_double()) return v->get_double();
  if (v->is_int64()) return static_cast<double>(v->get_int64());
  if (v->is_uint64()) return static_cast<double>(v->get_uint64());
  kindError(key, "number", *v);
}

double optNum(const bj::object& obj, std::string_view key, double def) {
  return optNum(obj, key).value_or(def);
}

std::optional<bool> optBool(const bj::object& obj, std::string_view key) { return optBool(Field{present(obj, key), key}); }

bool optBool(const bj::object& obj, std::string_view key, bool def) { return optBool(obj, key).value_or(def); }

const bj::array* optList(const bj::object& obj, std::string_view key) { return optList(Field{present(obj, key), key}); }

const bj::object* optObject(const bj::object& obj, std::string_view key) {
  return optObject(Field{present(obj, key), key});
}

std::optional<DateTime> optDateTime(const bj::object& obj, std::string_view key) {
  const bj::value* v = present(obj, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_string()) kindError(key, "string", *v);
  const bj::string& s = v->get_string();
  // Text that does not parse gives nullopt too, so the caller cannot tell it from a missing key.
  return DateTime::tryParse(std::string_view(s.data(), s.size()));
}

// There is no key to name in the error, and null throws here, unlike in the readers above.
const bj::object& asObject(const bj::value& value) {
  if (!value.is_object()) throw JsonTypeError(fmt::format("JSON value: expected object, found {}", kindName(value)));
  return value.get_object();
}

const bj::array& asArray(const bj::value& value) {
  if (!value.is_array()) throw JsonTypeError(fmt::format("JSON value: expected list, found {}", kindName(value)));
  return value.get_array();
}

// A decoded document is read once and dropped (or kept whole): its nodes come from one arena
// that the value owns, so parsing makes no allocation per string, array and object, and
// dropping the value frees the arena at once. Copies and moves keep the arena alive.
// The parser is kept per thread: its working stacks, grown to the largest document seen, are
// not allocated again for every answer.
bj::value decode(std::string_view text) {
  thread_local bj::parser parser;
  boost::system::error_code ec;
  // Each document gets its own arena, since the returned value goes on owning it. The text length
  // is the size hint for the first block, with a floor of 256: a 40-byte text asks for 256, a
  // 10000-byte text for 10000.
  parser.reset(bj::make_shared_resource<bj::monotonic_resource>(std::max<std::size_t>(text.size(), 256)));
  // write() expects one complete text, so a document cut short and extra characters after the
  // value both set ec.
  parser.write(text.data(), text.size(), ec);
  if (ec) {
    // The parser outlives this call, so without the reset it would hold the failed document's
    // arena until the thread's next decode.
    parser.reset();
    throw std::invalid_argument("malformed JSON: " + ec.message());
  }
  return parser.release();
}

// ---- ObjectWriter -------------------------------------------------------------------------

void ObjectWriter::putAbsent(std::string_view key) {
  // Under the two omitting policies nothing happens, so a value stored earlier under the same key
  // stays; NullWhenAbsent overwrites it with null.
  if (policy_ == KeyPolicy::NullWhenAbsent) object_[key] = nullptr;
}

// A JSON null counts as absent, whichever put() it came through, so the policy decides whether the
// key appears.
void ObjectWriter::putValue(std::string_view key, bj::value value) {
  if (value.is_null()) {
    putAbsent(key);
    return;
  }
  // Emptiness applies to strings, lists and objects; 0 and false are still written.
  if (policy_ == KeyPolicy::OmitEmpty) {
    if ((value.is_string() && value.get_string().empty()) || (value.is_array() && value.get_array().empty()) ||
        (value.is_object() && value.get_object().empty())) {
      return;
    }
  }
  // Assigning to an existing key replaces its value and keeps its position, so a repeated put()
  // does not change the key order.
  object_[key] = std::move(value);
}

ObjectWriter& ObjectWriter::put(std::string_view key, std::string_view value) {
  putValue(key, bj::string(value.data(), value.size()));
  return *this;
}
ObjectWriter& ObjectWriter::putInt(std::string_view key, std::int64_t value) {
  putValue(key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, double value) {
  putValue(key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, bool value) {
  putValue(key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, bj::value value) {
  putValue(key, std::move(value));
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, bj::array value) {
  putValue(key, std::move(value));
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, bj::object value) {
  putValue(key, std::move(value));
  return *this;
}

namespace {
// A held value goes through the overload for its own type, so the policy still applies to it: an
// optional holding "" is left out under OmitEmpty. Passing std::nullopt picks the nullopt_t
// overload, which ends in putAbsent() and does not come back here.
template <class T>
void putOptional(ObjectWriter& w, std::string_view key, const std::optional<T>& value) {
  if (value) {
    w.put(key, *value);
  } else {
    w.put(key, std::nullopt);
  }
}
}  // namespace

ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<std::string>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<std::int64_t>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<int>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<double>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<bool>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, const std::optional<bj::value>& value) {
  putOptional(*this, key, value);
  return *this;
}
ObjectWriter& ObjectWriter::put(std::string_view key, std::nullopt_t) {
  putAbsent(key);
  return *this;
}

}  // namespace plannora::json
