/*
 * Turns one JSON message from the page into a typed HostInput or an error text. parsePageInput
 * parses the body, makes sure it is an object and passes it to read(), which picks the input by
 * its "type". The helpers before read() check single fields and throw std::invalid_argument;
 * parsePageInput catches that in one place and returns the message as a PageInputError. Nothing is
 * kept between calls.
 */
#include "host/page_input.h"

#include <boost/json/parse.hpp>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/json.h"

namespace plannora::host {

namespace {

// Element ids are short; anything longer is not one of ours.
constexpr std::size_t kMaxIdLength = 32;
// Route locations with their example parameters fit easily.
constexpr std::size_t kMaxLocationLength = 2048;
// Screen coordinates and scroll distances beyond this are not a person's input.
constexpr double kMaxCoordinate = 1e6;

std::string requireId(const boost::json::object& o) {
  std::string id = json::optString(o, "id", "");
  // An id of 32 characters passes and one of 33 fails; a missing id arrives as the empty default
  // and fails as well.
  if (id.empty() || id.size() > kMaxIdLength) throw std::invalid_argument("\"id\" must name an element");
  return id;
}

double number(const boost::json::object& o, const char* key, double fallback) {
  double v = json::optNum(o, key).value_or(fallback);
  // The finite check is needed for NaN, which compares false with any limit and would pass the
  // second test. The limit itself is allowed: 1000000 passes, 1000000.5 does not.
  if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate)
    throw std::invalid_argument("\"" + std::string(key) + "\" is out of range");
  return v;
}

// Where on the screen the input happened ("x" and "y"), when the page said.
std::optional<ui::Offset> position(const boost::json::object& o) {
  // Neither coordinate is fine and gives no position; just one of them is an error instead of a
  // guessed zero.
  if (!o.contains("x") && !o.contains("y")) return std::nullopt;
  if (!o.contains("x") || !o.contains("y")) throw std::invalid_argument("\"x\" and \"y\" go together");
  return ui::Offset{number(o, "x", 0), number(o, "y", 0)};
}

// The frame the page showed ("frame", the host's own numbering), when it said.
std::optional<std::uint64_t> frameShown(const boost::json::object& o) {
  if (!o.contains("frame")) return std::nullopt;
  const boost::json::value& v = o.at("frame");
  // Boost.JSON stores a parsed 7 as a signed integer and uses the unsigned kind only for values
  // too large for that, so both are accepted. -1 and 7.5 are errors. number() would not do here,
  // because its limit is far below the range of a frame number.
  if (v.is_uint64()) return v.as_uint64();
  if (v.is_int64() && v.as_int64() >= 0) return static_cast<std::uint64_t>(v.as_int64());
  throw std::invalid_argument("\"frame\" must be a frame number");
}

HostInput read(const boost::json::object& o) {
  std::string type = json::optString(o, "type", "");
  if (type == "tap") {
    // Without an id the tap is a bare screen point, so both coordinates become mandatory.
    if (!o.contains("id")) {
      if (!o.contains("x") || !o.contains("y")) throw std::invalid_argument("a tap needs \"id\" or \"x\" and \"y\"");
      return host_input::Tap{.position = position(o)};
    }
    return host_input::Tap{.elementId = requireId(o),
                           .fraction = {number(o, "fx", 0.5), number(o, "fy", 0.5)},
                           .position = position(o),
                           .frame = frameShown(o)};
  }
  if (type == "text") {
    auto text = json::optString(o, "text");
    // Tests for presence, not content: an empty string is valid and can clear a field.
    if (!text) throw std::invalid_argument("\"text\" is missing");
    return host_input::TextInput{.elementId = requireId(o), .text = *text, .position = position(o)};
  }
  if (type == "focus") return host_input::Focus{.elementId = requireId(o), .position = position(o)};
  if (type == "action") {
    std::string id = json::optString(o, "id", "");
    // Unlike requireId, this lets an empty id through, so a key action need not name an element.
    if (id.size() > kMaxIdLength) throw std::invalid_argument("\"id\" must name an element");
    return host_input::KeyAction{.elementId = id, .action = json::optString(o, "action", "done"), .position = position(o)};
  }
  // Here "x" and "y" are the distance, not a place, so no position is read. {"y": 120} scrolls by
  // (0, 120).
  if (type == "scroll") return host_input::Scroll{.elementId = requireId(o), .offset = {number(o, "x", 0), number(o, "y", 0)}};
  if (type == "lifecycle") {
    std::string state = json::optString(o, "state", "");
    if (state == "paused") return host_input::Lifecycle{.state = host_input::Lifecycle::State::paused};
    if (state == "resumed") return host_input::Lifecycle{.state = host_input::Lifecycle::State::resumed};
    // Also reached when "state" is missing, since the empty default matches neither name.
    throw std::invalid_argument("\"state\" must be \"paused\" or \"resumed\"");
  }
  if (type == "route") {
    std::string location = json::optString(o, "location", "");
    if (!location.starts_with('/') || location.size() > kMaxLocationLength)
      throw std::invalid_argument("\"location\" must be a route path starting with \"/\"");
    return host_input::OpenRoute{.location = location};
  }
  if (type == "pointer") {
    using Phase = host_input::Pointer::Phase;
    std::string phase = json::optString(o, "phase", "");
    // The throw is the last branch of the chain, so p has a valid phase whenever the code goes on.
    Phase p = phase == "down" ? Phase::down
              : phase == "move" ? Phase::move
              : phase == "up"   ? Phase::up
              : phase == "cancel" ? Phase::cancel
                                  : throw std::invalid_argument("\"phase\" must be down, move, up or cancel");
    double pointer = number(o, "pointer", 1);
    // Checked before the cast below, so the conversion to int loses nothing: 2 passes, 2.5 and 65
    // are refused.
    if (pointer < 0 || pointer > 64 || pointer != std::floor(pointer))
      throw std::invalid_argument("\"pointer\" must be a small whole number");
    return host_input::Pointer{.phase = p,
                               .pointer = static_cast<int>(pointer),
                               .elementId = requireId(o),
                               .fraction = {number(o, "fx", 0.5), number(o, "fy", 0.5)},
                               .position = position(o)};
  }
  throw std::invalid_argument("unknown input type \"" + type + "\"");
}

}  // namespace

std::variant<HostInput, PageInputError> parsePageInput(std::string_view body) {
  boost::system::error_code ec;
  // The error_code overload reports malformed text through ec instead of throwing, which matters
  // because this call is outside the try block.
  boost::json::value v = boost::json::parse(body, ec);
  if (ec) return PageInputError{"not JSON: " + ec.message()};
  if (!v.is_object()) return PageInputError{"input must be a JSON object"};
  try {
    return read(v.as_object());
  } catch (const std::exception& e) {
    return PageInputError{e.what()};
  }
}

}  // namespace plannora::host
