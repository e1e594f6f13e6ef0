// Text output of JSON values: the dynamic-language text form and compact encoding. Both print
// doubles the way a dynamic language does (3.0, 3.5, 1e+21) so that a whole double stays
// distinguishable from an integer.
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/json.h"

namespace plannora::json {
namespace {

namespace bj = boost::json;

// Shortest text that reads back as the same double: fixed notation between 1e-6 and 1e21
// (with ".0" for a whole number), exponent notation otherwise ("1e+21", "1.5e-7").
void appendDouble(std::string& out, double d) {
  if (std::isnan(d)) {
    out += "NaN";
    return;
  }
  if (std::isinf(d)) {
    out += d < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char buf[64];
  const double magnitude = std::fabs(d);
  if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out += text;
    if (text.find('.') == std::string_view::npos) out += ".0";
    return;
  }
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const auto e = text.find('e');
  out += text.substr(0, e + 2);  // mantissa, "e" and the sign
  std::string_view exponent = text.substr(e + 2);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  out += exponent;
}

// The elements of a list or the entries of an object between `open` and `close`, with
// `separator` between them; `appendItem` writes one.
template <class Items, class AppendItem>
void appendJoined(std::string& out, const Items& items, char open, char close, std::string_view separator,
                  AppendItem appendItem) {
  out += open;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += separator;
    first = false;
    appendItem(item);
  }
  out += close;
}

void appendText(std::string& out, const bj::value& v) {
  switch (v.kind()) {
    case bj::kind::null: out += "null"; break;
    case bj::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case bj::kind::int64: out += fmt::format("{}", v.get_int64()); break;
    case bj::kind::uint64: out += fmt::format("{}", v.get_uint64()); break;
    case bj::kind::double_: appendDouble(out, v.get_double()); break;
    case bj::kind::string: out.append(v.get_string().data(), v.get_string().size()); break;
    case bj::kind::array:
      appendJoined(out, v.get_array(), '[', ']', ", ", [&](const bj::value& item) { appendText(out, item); });
      break;
    case bj::kind::object:
      appendJoined(out, v.get_object(), '{', '}', ", ", [&](const bj::key_value_pair& entry) {
        out.append(entry.key().data(), entry.key().size());
        out += ": ";
        appendText(out, entry.value());
      });
      break;
  }
}

void appendQuoted(std::string& out, bj::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void appendEncoded(std::string& out, const bj::value& v) {
  switch (v.kind()) {
    case bj::kind::double_:
      if (!std::isfinite(v.get_double())) throw std::invalid_argument("JSON cannot hold NaN or Infinity");
      appendDouble(out, v.get_double());
      break;
    case bj::kind::string: appendQuoted(out, v.get_string()); break;
    case bj::kind::array:
      appendJoined(out, v.get_array(), '[', ']', ",", [&](const bj::value& item) { appendEncoded(out, item); });
      break;
    case bj::kind::object:
      appendJoined(out, v.get_object(), '{', '}', ",", [&](const bj::key_value_pair& entry) {
        appendQuoted(out, entry.key());
        out += ':';
        appendEncoded(out, entry.value());
      });
      break;
    default: appendText(out, v); break;
  }
}

}  // namespace

std::string textForm(const bj::value& value) {
  std::string out;
  appendText(out, value);
  return out;
}

std::string encode(const bj::value& value) {
  std::string out;
  appendEncoded(out, value);
  return out;
}

}  // namespace plannora::json
