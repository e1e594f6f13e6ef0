// The assistant's records read from JSON with their defaults, and the labels derived from a
// proposed action.
#include "lib/features/common/chat/chat_message.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace chat_message_test {
namespace {

// Malformed JSON makes boost::json::parse throw, so a typing error in a test's text fails that
// test instead of passing as an empty value.
boost::json::value parse(const char* json) { return boost::json::parse(json); }

// Reads an empty object first, so each expectation shows a default, then a filled record to show
// that given values replace those defaults.
TEST(ChatMessage, MissingFieldsReadAsTheirDefaults) {
  // The clock is fixed before the records are read, because a message without a usable created_at
  // takes its time from it.
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  const ChatMessage bare = ChatMessage::fromJson(parse("{}"));
  EXPECT_EQ(bare.id, "");
  EXPECT_EQ(bare.role, "user") << "a message without a role is the student's";
  EXPECT_TRUE(bare.isUser());
  EXPECT_EQ(bare.content, "");
  EXPECT_EQ(bare.createdAt, DateTime::local(2026, 3, 10, 9, 0)) << "stamped with the reading time";
  EXPECT_TRUE(bare.suggestedActions.empty());
  EXPECT_EQ(bare.outcome, std::nullopt);
  EXPECT_EQ(bare.sendStatus, ChatSendStatus::sent);

  const ChatMessage full = ChatMessage::fromJson(parse(R"({"id":"m1","role":"assistant","content":"hi",
      "created_at":"2026-03-09T08:15:00Z","outcome":"self_harm",
      "suggested_actions":[{"id":"a1","type":"create_exam"}]})"));
  EXPECT_TRUE(full.isAssistant());
  EXPECT_TRUE(full.isSelfHarm());
  EXPECT_FALSE(full.isSendError());
  // London is on UTC in early March, so 08:15Z is also 08:15 local. The figures alone would not
  // reveal a missing conversion, which is why the next check looks at isUtc.
  EXPECT_EQ(full.createdAt, DateTime::local(2026, 3, 9, 8, 15));
  EXPECT_FALSE(full.createdAt.isUtc()) << "converted to local time";
  ASSERT_EQ(full.suggestedActions.size(), 1u);
  EXPECT_EQ(full.suggestedActions[0].status, "pending");
  // A date that cannot be read is treated like a missing one: the message gets the fixed time, and
  // no exception is thrown.
  EXPECT_EQ(ChatMessage::fromJson(parse(R"({"created_at":"yesterday"})")).createdAt, DateTime::local(2026, 3, 10, 9, 0));
}

TEST(ChatMessage, TheStudentsBubbleIsStampedWithTheClock) {
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  const ChatMessage bubble = ChatMessage::userMessage("maths homework");
  // The id is the creation time in milliseconds, written as text. Comparing it with a second call
  // to now works because the clock stands still; with a running clock the two could differ.
  EXPECT_EQ(bubble.id, std::to_string(DateTime::now().millisecondsSinceEpoch()));
  EXPECT_EQ(bubble.role, "user");
  EXPECT_EQ(bubble.content, "maths homework");
  EXPECT_EQ(bubble.createdAt, DateTime::now());
  EXPECT_EQ(bubble.sendStatus, ChatSendStatus::sent);
}

// The rows cover the order in which a title is found: the payload's title, then its name, then a
// wording for the type, and "Action" for an unknown type. A payload that is a list or text counts
// as empty, so those rows end at the type's wording.
TEST(SuggestedAction, APayloadThatIsNotAnObjectReadsAsEmptyAndTheTitleFallsBack) {
  struct Case {
    const char* note;
    const char* json;
    const char* title;
  };
  const Case cases[] = {
      {"a list payload", R"({"type":"create_class","payload":[1,2]})", "New class"},
      {"a text payload", R"({"type":"create_exam","payload":"x"})", "New exam"},
      {"no payload", R"({"type":"create_study_task"})", "New study session"},
      {"the title", R"({"type":"create_exam","payload":{"title":"Maths mock","name":"n"}})", "Maths mock"},
      {"the name when no title", R"({"type":"create_subject","payload":{"name":"Chemistry"}})", "Chemistry"},
      {"move", R"({"type":"move_task"})", "Reschedule task"},
      {"done", R"({"type":"mark_task_done"})", "Mark as done"},
      {"subject", R"({"type":"create_subject"})", "New subject"},
      {"holiday", R"({"type":"create_holiday"})", "New holiday"},
      {"activity", R"({"type":"create_xtra"})", "New activity"},
      {"another kind", R"({"type":"something_new"})", "Action"},
  };
  for (const Case& c : cases) {
    // Adds the row's note to a failure message, since all rows share the same expectation line.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(SuggestedAction::fromJson(parse(c.json)).title(), c.title);
  }
  EXPECT_TRUE(SuggestedAction::fromJson(parse(R"({"payload":[1]})")).payload.empty());
}

TEST(SuggestedAction, PayloadAccessorsAndCopies) {
  const SuggestedAction a = SuggestedAction::fromJson(
      parse(R"({"id":"a","type":"setup_subjects","status":"failed","payload":{"reason":"because","has_time":false}})"));
  EXPECT_TRUE(a.isFailed());
  EXPECT_TRUE(a.isSetupSubjectsPrompt());
  EXPECT_EQ(a.reasoning(), std::optional<std::string>("because"));
  EXPECT_FALSE(a.hasTime());
  EXPECT_TRUE(SuggestedAction{}.hasTime()) << "true when absent";

  // The arguments are payload, status and error. Passing nullopt for the payload keeps the
  // existing one, as the comparison with the first action's payload below confirms.
  const SuggestedAction failed = a.copyWith(std::nullopt, "failed", "create_exam: missing subject_id");
  EXPECT_EQ(failed.error, std::optional<std::string>("create_exam: missing subject_id"));
  // The error behaves differently from the other fields: leaving it out drops it, while an omitted
  // payload or status is kept. A retry therefore does not carry the old message along.
  const SuggestedAction retried = failed.copyWith(std::nullopt, "accepting");
  EXPECT_EQ(retried.error, std::nullopt) << "a copy made without an error clears it";
  EXPECT_EQ(retried.payload, a.payload);
  EXPECT_EQ(retried.id, "a");
  // Here only the payload is given, so the status stays "failed" and the title follows the new
  // payload.
  const SuggestedAction edited = a.copyWith(boost::json::object{{"title", "x"}});
  EXPECT_EQ(edited.status, "failed");
  EXPECT_EQ(edited.title(), "x");
}

// Dates are worded relative to the fixed day, so the 10th reads "Today" and the 11th "Tomorrow",
// while the 13th gets its weekday and date.
TEST(SuggestedAction, TheTimeLabel) {
  // Tuesday 10 March 2026, 09:00 in London.
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  struct Case {
    const char* note;
    const char* payload;
    const char* label;
  };
  // 15:00 to 16:30 lies in one half of the day and gives "3–4:30pm"; 11:00 to 13:00 crosses noon,
  // so both ends keep their suffix. In July London is an hour ahead of UTC, which turns 15:00Z
  // into 4pm. "9:05" is a valid clock time but "9:5" is not, and it leaves the label empty even
  // though a weekday is given.
  const Case cases[] = {
      {"no start", R"({})", ""},
      {"a start only", R"({"start_time":"2026-03-13T15:00:00"})", "Fri 13 Mar · 3pm"},
      {"today", R"({"start_time":"2026-03-10T09:30:00"})", "Today · 9:30am"},
      {"tomorrow", R"({"start_time":"2026-03-11T00:05:00"})", "Tomorrow · 12:05am"},
      {"across noon shows both suffixes", R"({"start_time":"2026-03-13T11:00:00","end_time":"2026-03-13T13:00:00"})",
       "Fri 13 Mar · 11am–1pm"},
      {"one half of the day shows the suffix once",
       R"({"start_time":"2026-03-13T15:00:00","end_time":"2026-03-13T16:30:00"})", "Fri 13 Mar · 3–4:30pm"},
      {"a UTC start in local time", R"({"start_time":"2026-07-01T15:00:00Z"})", "Wed 1 Jul · 4pm"},
      {"no time: the date as written, no zone shift", R"({"start_time":"2026-03-04T00:00:00Z","has_time":false})",
       "Wed 4 Mar"},
      {"an unreadable start", R"({"start_time":"soon"})", ""},
      {"a weekly class: its weekdays and clock times", R"({"days":["TUE","THU"],"start_time":"09:00","end_time":"10:30"})",
       "Tue, Thu · 9–10:30am"},
      {"a weekly class across noon", R"({"days":["FRI"],"start_time":"11:00","end_time":"13:00"})", "Fri · 11am–1pm"},
      {"clock times without weekdays", R"({"start_time":"9:05"})", "9:05am"},
      {"not a clock time", R"({"days":["MON"],"start_time":"9:5"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The type is the same for every row, so the differences between labels come from the payload
    // alone.
    SuggestedAction a{.type = "create_study_task", .payload = parse(c.payload).as_object()};
    EXPECT_EQ(a.displayTime(), c.label);
  }
}

// Minutes appear only when they are not zero, and hour 0 is written as 12. Passing false leaves
// the suffix off, the form seen at the start of a range such as "3–4:30pm".
TEST(ChatMessage, HourLabels) {
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  EXPECT_EQ(chatHourLabel(DateTime::local(2026, 3, 10, 15, 0)), "3pm");
  EXPECT_EQ(chatHourLabel(DateTime::local(2026, 3, 10, 9, 30)), "9:30am");
  EXPECT_EQ(chatHourLabel(DateTime::local(2026, 3, 10, 0, 5)), "12:05am");
  EXPECT_EQ(chatHourLabel(DateTime::local(2026, 3, 10, 12, 0)), "12pm");
  EXPECT_EQ(chatHourLabel(DateTime::local(2026, 3, 10, 12, 0), false), "12");
}

// Covers a reply, a conversation's summary and its history, each with fields left out.
TEST(ChatResponse, RepliesAndConversationsReadWithTheirDefaults) {
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  const ChatResponse bare = ChatResponse::fromJson(parse("{}"));
  EXPECT_EQ(bare, (ChatResponse{.conversationId = "", .assistantMessage = "", .suggestedActions = {}, .outcome = "ok"}));
  const ChatResponse full = ChatResponse::fromJson(parse(R"({"conversation_id":"c1","assistant_message":"hi",
      "suggested_actions":[{"id":"a"}],"outcome":"self_harm","model_used":"rules","latency_ms":3})"));
  EXPECT_EQ(full.conversationId, "c1");
  EXPECT_EQ(full.outcome, "self_harm");
  EXPECT_EQ(full.suggestedActions.size(), 1u);
  // A missing field gets a default, but one with the wrong type throws: the text "3" is not
  // converted to a number.
  EXPECT_THROW(ChatResponse::fromJson(parse(R"({"latency_ms":"3"})")), JsonTypeError);
  EXPECT_THROW(ChatResponse::fromJson(parse(R"({"model_used":1})")), JsonTypeError);

  // An empty title is treated as no title for display, while a missing last message time stays
  // nullopt and is not filled from the clock.
  const ConversationSummary untitled = ConversationSummary::fromJson(parse(R"({"id":"c1","title":""})"));
  EXPECT_EQ(untitled.displayTitle(), "New chat");
  EXPECT_EQ(untitled.lastMessageAt, std::nullopt);
  const ConversationSummary titled =
      ConversationSummary::fromJson(parse(R"({"title":"Essay plan","last_message_at":"2026-03-10T08:00:00Z"})"));
  EXPECT_EQ(titled.id, "");
  EXPECT_EQ(titled.displayTitle(), "Essay plan");
  EXPECT_EQ(titled.lastMessageAt, std::optional<DateTime>(DateTime::local(2026, 3, 10, 8, 0)));

  const ConversationHistory empty = ConversationHistory::fromJson(parse("{}"));
  // A history without an id reports nullopt, unlike the reply above, whose missing id reads as an
  // empty string.
  EXPECT_EQ(empty.conversationId, std::nullopt);
  EXPECT_TRUE(empty.messages.empty());
}

}  // namespace
}  // namespace chat_message_test
}  // namespace plannora
