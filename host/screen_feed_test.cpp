// ScreenFeed: frames numbered with the panel, and what a page needs to catch up from the frame
// it has: the kept changes in order, or the whole screen.
#include "host/screen_feed.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace plannora::host {
namespace screen_feed_test {
namespace {

// The JSON of a page message ("event: NAME\ndata: JSON\n\n").
boost::json::object dataOf(const std::string& message) {
  // The search string is seven characters long with its newline, so at + 7 is where the JSON
  // starts. In "event: patch\ndata: {" the newline is at 12 and the brace at 19. The two newlines
  // that end the message are white space to the JSON parser.
  const std::size_t at = message.find("\ndata: ");
  EXPECT_TRUE(message.ends_with("\n\n")) << message;
  return boost::json::parse(message.substr(at + 7)).as_object();
}

// With `whole` false the frame can be sent as its subtrees, each an element id and that element's
// new markup. The tests leave `whole` out for a frame that pages can't patch their way to.
ScreenUpdate changed(std::string html, std::vector<ScreenUpdate::Subtree> subtrees) {
  return ScreenUpdate{.html = std::move(html), .changed = std::move(subtrees), .whole = false};
}

// Publishes frame 1 whole, frame 2 as a change and frame 3 for the panel alone, then asks for them
// from several starting points. Version 0 stands for a page that has no frame yet.
TEST(ScreenFeed, APageCatchesUpWithTheChangesSinceItsFrameOrTakesTheWholeScreen) {
  ScreenFeed feed;
  feed.publish(ScreenUpdate{.html = R"(<div id="n1"><span id="n2">a</span></div>)"});
  feed.publish(changed(R"(<div id="n1"><span id="n2">"b"</span></div>)", {{"n2", R"(<span id="n2">"b"</span>)"}}));
  feed.publishPanel(R"({"online":false})");

  ScreenFeed::CatchUp joining = feed.since(0);
  EXPECT_EQ(joining.latest.version, 3u);
  EXPECT_TRUE(joining.patches.empty()) << "a page that joins takes the whole screen";

  // From frame 1 the page needs the patches to 2 and 3, oldest first. Each names the frame before
  // it as its base, so they have to be applied in that order.
  ScreenFeed::CatchUp behind = feed.since(1);
  ASSERT_EQ(behind.patches.size(), 2u);
  const boost::json::object second = dataOf(*behind.patches[0]);
  EXPECT_TRUE(behind.patches[0]->starts_with("event: patch\n"));
  EXPECT_EQ(boost::json::serialize(second),
            R"({"version":2,"base":1,"changed":[["n2","<span id=\"n2\">\"b\"</span>"]]})");
  const boost::json::object third = dataOf(*behind.patches[1]);
  EXPECT_EQ(third.at("base"), 2);
  EXPECT_TRUE(third.at("changed").as_array().empty()) << "a panel-only frame changes nothing on the screen";
  // The panel is nested as a JSON object, not as a string holding JSON.
  EXPECT_EQ(boost::json::serialize(third.at("panel")), R"({"online":false})");

  EXPECT_TRUE(feed.since(3).patches.empty()) << "nothing new";

  // A frame that goes whole only (another screen size): pages before it take the whole screen.
  feed.publish(ScreenUpdate{.html = "<div id=\"n9\"></div>"});
  // Frame 4 went whole and this is frame 5. A page at 3 would have to cross 4, which has no patch,
  // so it gets none, while a page at 4 needs just the patch to 5.
  feed.publish(changed("<div id=\"n9\">x</div>", {{"n9", "<div id=\"n9\">x</div>"}}));
  EXPECT_TRUE(feed.since(3).patches.empty());
  EXPECT_EQ(feed.since(4).patches.size(), 1u);
  EXPECT_EQ(*feed.latest().html, "<div id=\"n9\">x</div>");
  EXPECT_EQ(*feed.latest().panel, R"({"online":false})") << "publishing the screen keeps the panel";
}

// The third member of a subtree adds "attributes" to its entry, and its markup is then the opening
// tag alone. The second subtree leaves the flag out and gives an entry of two elements.
TEST(ScreenFeed, AChangeOfAttributesAloneIsMarked) {
  const std::string message =
      screenPatchMessage(7, {{"n4", "<div id=\"n4\" style=\"opacity:0.5\">", true}, {"n5", "<i id=\"n5\"></i>"}}, nullptr);
  EXPECT_EQ(boost::json::serialize(dataOf(message).at("changed")),
            R"([["n4","<div id=\"n4\" style=\"opacity:0.5\">","attributes"],["n5","<i id=\"n5\"></i>"]])");
}

TEST(ScreenFeed, APageTooFarBehindTakesTheWholeScreen) {
  struct Case {
    const char* note;
    int frames;         // changes published after the page's frame
    std::size_t bytes;  // of each change
    bool patches;
  };
  // The screen is 100,000 bytes. Three changes of 10 bytes are far below that, but four of 40,000
  // make 160,000, so the whole screen is the smaller answer. In the middle case the patch that
  // leads on from frame 1 has already been dropped.
  const Case cases[] = {
      {"a few small changes", 3, 10, true},
      {"more frames than are kept", static_cast<int>(ScreenFeed::kPatchesKept) + 1, 10, false},
      {"changes that add up to more than the screen", 4, 40'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScreenFeed feed;
    const std::string screen(100'000, 'x');
    // This is frame 1, the page's frame in each case, and the loop then adds c.frames changes
    // after it.
    feed.publish(ScreenUpdate{.html = screen});
    for (int i = 0; i < c.frames; ++i) feed.publish(changed(screen, {{"n1", std::string(c.bytes, 'y')}}));
    EXPECT_EQ(feed.since(1).patches.empty(), !c.patches);
    // One step back needs a single patch, and even the 40,000-byte one is smaller than the screen.
    EXPECT_EQ(feed.since(feed.latest().version - 1).patches.size(), 1u) << "the last frame is at hand";
  }
}

TEST(ScreenFeed, TellsWhetherTheScreenChangedSinceAFrame) {
  ScreenFeed feed;
  feed.publish(ScreenUpdate{.html = "<div id=\"n1\"></div>"});
  feed.publish(changed("<div id=\"n1\"><b id=\"n5\"></b></div>", {{"n1", "<div id=\"n1\"><b id=\"n5\"></b></div>"}}));
  feed.publishPanel("{}");  // the same screen, a new frame number
  // The answer has three values: changed, unchanged, or nullopt for a number that is no published
  // frame. Numbers start at 1, so 0 is as unknown here as 4.
  EXPECT_EQ(feed.screenChangedSince(1), true);
  EXPECT_EQ(feed.screenChangedSince(2), false) << "a panel-only frame changes no screen";
  EXPECT_EQ(feed.screenChangedSince(3), false);
  EXPECT_EQ(feed.screenChangedSince(4), std::nullopt) << "not published";
  EXPECT_EQ(feed.screenChangedSince(0), std::nullopt);

  // These frames push the patch to frame 2 out of the kept ones, yet the feed still knows that
  // frame 2 was the last to change the screen.
  for (std::size_t i = 0; i < ScreenFeed::kPatchesKept + 10; ++i) feed.publishPanel("{}");
  EXPECT_EQ(feed.screenChangedSince(2), false) << "known longer than its patch is kept: animations publish fast";
  // Now frame 2 is older than the feed remembers. The screen is still the same, so this answer
  // errs towards "changed".
  for (std::size_t i = 0; i < ScreenFeed::kFramesKnown; ++i) feed.publishPanel("{}");
  EXPECT_EQ(feed.screenChangedSince(2), true) << "too old to tell: taken as changed";
}

TEST(ScreenFeed, TheListenerHearsEachFrameAndReadsItAtOnce) {
  ScreenFeed feed;
  std::vector<std::uint64_t> heard;  // the version the listener read, each time
  // The listener reads the feed from inside publish(), so the new frame must be stored before the
  // call. The test would hang if publish() held a plain mutex that since() takes too.
  feed.setListener([&] { heard.push_back(feed.since(0).latest.version); });
  feed.publish(ScreenUpdate{.html = "<div></div>"});
  feed.publishPanel("{}");
  // Clearing the listener is allowed between frames; frame 3 goes unheard, which leaves 1 and 2.
  feed.setListener(nullptr);
  feed.publishPanel("{}");
  EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 2}));
}

}  // namespace
}  // namespace screen_feed_test
}  // namespace plannora::host
