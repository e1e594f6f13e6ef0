/*
 * Checks parsePageInput from both sides: well-formed bodies must come back as the matching
 * HostInput alternative with its fields filled, and malformed ones as a PageInputError whose
 * message contains an expected fragment. The first test unwraps two nested variants, the parse
 * result and then the HostInput inside it. A wrong alternative makes std::get throw, which gtest
 * reports as a failure of that test.
 */
#include "host/page_input.h"

#include <gtest/gtest.h>

namespace plannora::host {
namespace page_input_test {
namespace {

TEST(PageInput, ReadsEachKindOfInput) {
  auto tap = parsePageInput(R"({"type":"tap","id":"n12","fx":0.25,"fy":0.75})");
  ASSERT_TRUE(std::holds_alternative<HostInput>(tap));
  // t refers into the local variable tap, so it can still be used further down to check that a tap
  // sent without "x", "y" or "frame" leaves those fields empty.
  const auto& t = std::get<host_input::Tap>(std::get<HostInput>(tap));
  EXPECT_EQ(t.elementId, "n12");
  EXPECT_EQ(t.fraction, (ui::Offset{0.25, 0.75}));

  // The parse result is a temporary here, so the Tap is copied out with plain auto; a reference
  // would dangle after this statement.
  auto at = std::get<host_input::Tap>(std::get<HostInput>(parsePageInput(R"({"type":"tap","x":10,"y":20.5})")));
  EXPECT_EQ(at.position, (ui::Offset{10, 20.5}));

  // Where the page saw the element, for when a rebuild replaced it.
  auto spotted = std::get<host_input::Tap>(
      std::get<HostInput>(parsePageInput(R"({"type":"tap","id":"n12","fx":0.5,"fy":0.5,"x":30,"y":40})")));
  EXPECT_EQ(spotted.elementId, "n12");
  EXPECT_EQ(spotted.position, (ui::Offset{30, 40}));
  EXPECT_EQ(t.position, std::nullopt);
  EXPECT_EQ(t.frame, std::nullopt);

  // The frame the page showed when the tap happened.
  auto framed = std::get<host_input::Tap>(
      std::get<HostInput>(parsePageInput(R"({"type":"tap","id":"n12","fx":0.5,"fy":0.5,"frame":41})")));
  EXPECT_EQ(framed.frame, 41u);
  EXPECT_FALSE(framed.screenChangedSince) << "the host fills that in, never the page";

  auto text = std::get<host_input::TextInput>(
      std::get<HostInput>(parsePageInput(R"({"type":"text","id":"n7","text":"<b>é</b>","x":5,"y":6})")));
  // Markup and non-ASCII characters come through as typed, neither escaped nor stripped.
  EXPECT_EQ(text.text, "<b>é</b>");
  EXPECT_EQ(text.position, (ui::Offset{5, 6}));

  auto action = std::get<host_input::KeyAction>(std::get<HostInput>(parsePageInput(R"({"type":"action","action":"next"})")));
  // An action may leave out its "id"; the element id is then the empty string, not an error.
  EXPECT_EQ(action.elementId, "");
  EXPECT_EQ(action.action, "next");

  auto scroll = std::get<host_input::Scroll>(std::get<HostInput>(parsePageInput(R"({"type":"scroll","id":"n3","y":120})")));
  // A coordinate left out of a scroll counts as 0, so "y":120 alone gives the offset (0, 120).
  EXPECT_EQ(scroll.offset, (ui::Offset{0, 120}));

  auto life = std::get<host_input::Lifecycle>(std::get<HostInput>(parsePageInput(R"({"type":"lifecycle","state":"paused"})")));
  EXPECT_EQ(life.state, host_input::Lifecycle::State::paused);

  auto route = std::get<host_input::OpenRoute>(
      std::get<HostInput>(parsePageInput(R"({"type":"route","location":"/scan-schedule?onboarding=true"})")));
  EXPECT_EQ(route.location, "/scan-schedule?onboarding=true");

  auto press = std::get<host_input::Pointer>(
      std::get<HostInput>(parsePageInput(R"({"type":"pointer","phase":"move","pointer":2,"id":"n4","fx":0.1,"fy":1.5})")));
  EXPECT_EQ(press.phase, host_input::Pointer::Phase::move);
  EXPECT_EQ(press.pointer, 2);
  EXPECT_EQ(press.elementId, "n4");
  // A fraction above 1 is kept as sent: "fy" 1.5 comes out as 1.5 and is not clamped to 1.
  EXPECT_EQ(press.fraction, (ui::Offset{0.1, 1.5}));
}

TEST(PageInput, RefusesMalformedInputWithAReason) {
  struct Case {
    const char* body;
    const char* message;
  };
  // Each message is a fragment to look for, not the full text; the short ones ("fx", "text") pin
  // little more than the field's name. 1e300 and -1e9 are valid JSON numbers, so it is the range
  // check that has to refuse them.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[1]", "input must be a JSON object"},
      {R"({"type":"explode"})", "unknown input type \"explode\""},
      {R"({"type":"tap"})", "a tap needs \"id\" or \"x\" and \"y\""},
      {R"({"type":"pointer","phase":"hover","id":"n1"})", "\"phase\" must be down, move, up or cancel"},
      {R"({"type":"pointer","phase":"down"})", "\"id\" must name an element"},
      {R"({"type":"pointer","phase":"down","id":"n1","pointer":1.5})", "\"pointer\" must be a small whole number"},
      {R"({"type":"tap","id":""})", "\"id\" must name an element"},
      {R"({"type":"tap","id":"n1","fx":"half"})", "fx"},
      {R"({"type":"tap","x":1e300,"y":0})", "\"x\" is out of range"},
      {R"({"type":"tap","id":"n1","frame":-3})", "\"frame\" must be a frame number"},
      {R"({"type":"tap","id":"n1","frame":"7"})", "\"frame\" must be a frame number"},
      {R"({"type":"focus","id":"n1","x":1})", "\"x\" and \"y\" go together"},
      {R"({"type":"pointer","phase":"up","id":"n1","x":0,"y":-1e9})", "\"y\" is out of range"},
      {R"({"type":"text","id":"n1"})", "\"text\" is missing"},
      {R"({"type":"text","id":"n1","text":5})", "text"},
      {R"({"type":"lifecycle","state":"gone"})", "\"state\" must be \"paused\" or \"resumed\""},
      {R"({"type":"route","location":"https://evil.example/"})", "\"location\" must be a route path"},
      {R"({"type":"route"})", "\"location\" must be a route path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = parsePageInput(c.body);
    // Stops at the first body that is wrongly accepted, since std::get on the next line would
    // throw; the trace above names that body.
    ASSERT_TRUE(std::holds_alternative<PageInputError>(r));
    EXPECT_NE(std::get<PageInputError>(r).message.find(c.message), std::string::npos) << std::get<PageInputError>(r).message;
  }
}

}  // namespace
}  // namespace page_input_test
}  // namespace plannora::host
