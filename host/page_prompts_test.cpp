// Prompts beside the phone: each open prompt is in the published panel until the page answers
// it; the asking task gets that answer, and stray or repeated answers change nothing.
#include "host/page_prompts.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

namespace plannora::host {
namespace page_prompts_test {
namespace {

namespace json = boost::json;

// Collects each published panel, parsed. published is declared before prompts because the
// PagePrompts constructor already calls the callback. The reference open() returns points into the
// newest panel, so use it before the next publish, which may move the vector's elements.
struct Panel {
  boost::asio::io_context io;
  std::vector<json::object> published;
  PagePrompts prompts{io.get_executor(), [this](std::string s) { published.push_back(json::parse(s).as_object()); }};
  const json::array& open() { return published.back().at("prompts").as_array(); }
};

TEST(PagePrompts, AnOpenPromptIsPublishedUntilThePageAnswersIt) {
  Panel p;
  ASSERT_EQ(p.published.size(), 1u) << "the panel is published at once";
  EXPECT_TRUE(p.open().empty());

  std::optional<json::object> answer;
  spawn(p.io.get_executor(), p.prompts.ask("permission", {{"permission", "camera"}}),
        [&](std::exception_ptr, json::object a) { answer = std::move(a); });
  // poll() runs what is ready and returns without blocking, so the test can look at the panel
  // while ask() is still waiting.
  p.io.poll();
  ASSERT_EQ(p.open().size(), 1u);
  const json::object& prompt = p.open()[0].as_object();
  EXPECT_EQ(prompt.at("kind"), "permission");
  EXPECT_EQ(prompt.at("details").at("permission"), "camera");
  std::uint64_t id = prompt.at("id").to_number<std::uint64_t>();

  p.prompts.answer(id + 100, {{"status", "denied"}});  // no such prompt
  p.io.poll();
  EXPECT_FALSE(answer);
  // Both answers are queued in this order: the first removes the prompt, and the second then finds
  // no entry and is dropped, so "granted" stands.
  p.prompts.answer(id, {{"status", "granted"}});
  p.prompts.answer(id, {{"status", "denied"}});  // a second tab answering late
  p.io.poll();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("status"), "granted");
  EXPECT_TRUE(p.open().empty());
  EXPECT_EQ(p.prompts.openCount(), 0u);
}

TEST(PagePrompts, PromptsAreAnsweredEachOnItsOwnAndTheOnlineSwitchIsShown) {
  Panel p;
  std::vector<std::string> answers;
  // Prompts get rising ids in the order they are asked and are listed by id, so open()[1] below is
  // "review". The callback copies kind, as the loop variable is gone by the time an answer
  // arrives.
  for (const char* kind : {"share", "review"})
    spawn(p.io.get_executor(), p.prompts.ask(kind, {}),
          [&answers, kind](std::exception_ptr, json::object a) { answers.push_back(kind + std::string(a.contains("cancelled") ? " cancelled" : " done")); });
  p.io.poll();
  ASSERT_EQ(p.open().size(), 2u);
  std::uint64_t second = p.open()[1].at("id").to_number<std::uint64_t>();
  p.prompts.answer(second, {{"cancelled", true}});
  p.io.poll();
  EXPECT_EQ(answers, std::vector<std::string>{"review cancelled"});
  EXPECT_EQ(p.open().size(), 1u);

  EXPECT_TRUE(p.published.back().at("online").as_bool());
  // Counts from here: the first setOnline(false) changes the switch and publishes once, the second
  // finds it already false and returns early.
  std::size_t before = p.published.size();
  p.prompts.setOnline(false);
  p.prompts.setOnline(false);
  EXPECT_EQ(p.published.size(), before + 1) << "an unchanged switch publishes nothing";
  EXPECT_FALSE(p.published.back().at("online").as_bool());
}

}  // namespace
}  // namespace page_prompts_test
}  // namespace plannora::host
