// The rule-based assistant: which sentences become which proposal, what each proposal carries,
// and when it asks back instead.
#include "backend/chat/chat_rules.h"

#include <gtest/gtest.h>

namespace plannora {
namespace chat_rules_test {
namespace {

// Tuesday 10 March 2026, 09:30.
const LocalDateTime kNow = LocalDateTime::of(2026, 3, 10, 9, 30);

// Builds a fresh context for each call, so no case can leak state into the next. The titles
// overlap on purpose of the lookups: "lab report" fits two open tasks, while "essay" fits only
// "History essay". Changing a title or adding a task can therefore turn a unique match elsewhere
// in these tests into an ambiguous one.
ChatRuleContext context(std::string suggested = "") {
  // Designated initialisers must follow the declaration order of ChatRuleContext and ChatRuleTask,
  // or this stops compiling. The two lab tasks leave out start, which makes it an empty optional:
  // they are open but have no due date. Only the essay, Thursday 12 March at 17:00, can show up in
  // an answer about what is due.
  return ChatRuleContext{
      .now = kNow,
      .subjects = boost::json::parse(R"([{"id":"s-maths","name":"Mathematics"},{"id":"s-bio","name":"Biology"},
                                         {"id":"s-hist","name":"History"}])")
                      .as_array(),
      .openTasks = {{.occurrenceId = "o-essay", .scheduleId = "t-essay", .title = "History essay",
                     .start = LocalDateTime::of(2026, 3, 12, 17)},
                    {.occurrenceId = "o-lab", .scheduleId = "t-lab", .title = "Biology lab report"},
                    {.occurrenceId = "o-lab2", .scheduleId = "t-lab2", .title = "Chemistry lab report"}},
      .suggestedSubjectId = std::move(suggested)};
}

// Malformed JSON, or a literal that is not an object, throws here and fails the test instead of
// yielding an empty object to compare with. Key order in the literals doesn't matter, because
// Boost.JSON compares objects by their members.
boost::json::object parse(const char* json) { return boost::json::parse(json).as_object(); }

TEST(ChatRules, ATaskSentenceGivesATitleASubjectAndADueDate) {
  // Every row needs a real string for suggested, with "" for none. Leaving the member out would
  // make it null, and building the std::string argument of context() from a null pointer is
  // undefined behaviour.
  struct Case {
    const char* note;
    const char* message;
    const char* suggested;
    const char* payload;
  };
  // Expected dates are counted from kNow, Tuesday 10 March. Friday is the 13th, "next week" is 10
  // + 7 = the 17th, and "tuesday" is also the 17th because a weekday never means today. The title
  // loses the leading "add" and the date phrase and gains a capital. "Mathematics" is found from
  // "maths", yet the title keeps the student's own word.
  const Case cases[] = {
      {"the model sentence", "add maths homework due friday at 5pm", "",
       R"({"title":"Maths homework","subject_id":"s-maths","subject_name":"Mathematics",
           "start_time":"2026-03-13T17:00:00.000","has_time":true})"},
      {"a day without a time is due at 17:00", "Homework due tomorrow", "",
       R"({"title":"Homework","start_time":"2026-03-11T17:00:00.000","has_time":true})"},
      {"a time with minutes", "essay due thursday at 9:30am", "",
       R"({"title":"Essay","start_time":"2026-03-12T09:30:00.000","has_time":true})"},
      {"next week without 'due'", "Test next week", "",
       R"({"title":"Test","start_time":"2026-03-17T17:00:00.000","has_time":true})"},
      {"today's weekday means next week's", "biology essay due tuesday", "",
       R"({"title":"Biology essay","subject_id":"s-bio","subject_name":"Biology",
           "start_time":"2026-03-17T17:00:00.000","has_time":true})"},
      {"in N days", "history essay due in 3 days", "",
       R"({"title":"History essay","subject_id":"s-hist","subject_name":"History",
           "start_time":"2026-03-13T17:00:00.000","has_time":true})"},
      {"a calendar date", "project due 2 april", "",
       R"({"title":"Project","start_time":"2026-04-02T17:00:00.000","has_time":true})"},
      {"no date word", "lab write-up", "", R"({"title":"Lab write-up"})"},
      {"the suggested subject when none is named", "worksheet due fri", "s-hist",
       R"({"title":"Worksheet","subject_id":"s-hist","subject_name":"History",
           "start_time":"2026-03-13T17:00:00.000","has_time":true})"},
      {"an unknown suggested subject is dropped", "worksheet due fri", "s-other",
       R"({"title":"Worksheet","start_time":"2026-03-13T17:00:00.000","has_time":true})"},
      {"nothing before 'due'", "due tomorrow", "",
       R"({"title":"New task","start_time":"2026-03-11T17:00:00.000","has_time":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, context(c.suggested));
    // Must be an ASSERT: the lines below index actions[0], which is undefined on an empty vector.
    // It ends the whole test, so later rows don't run after a failure here. The streamed reply
    // shows what was asked back instead.
    ASSERT_EQ(answer.actions.size(), 1u) << answer.content;
    EXPECT_EQ(answer.actions[0].type, "create_study_task");
    // The whole payload is compared, so an extra key fails as surely as a wrong value. That is how
    // the rows without a subject prove that subject_id and subject_name are left out, and how "lab
    // write-up" proves there is no start_time or has_time.
    EXPECT_EQ(answer.actions[0].payload, parse(c.payload));
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos) << answer.content;
    EXPECT_EQ(answer.outcome, "ok");
  }
}

TEST(ChatRules, OtherKindsOfRequestBecomeTheirOwnProposals) {
  // The type is part of the row here, since each sentence should reach a different rule.
  struct Case {
    const char* note;
    const char* message;
    const char* type;
    const char* payload;
  };
  // Both task proposals use the key task_id but fill it differently: a move carries scheduleId
  // ("t-essay"), completion carries occurrenceId ("o-essay"). In "4-5pm" the single pm covers both
  // ends, giving 16:00 to 17:00, whereas "11am-1pm" spans 120 minutes. An exam with only a start
  // lasts 60 minutes. "Monday" is 16 March, and the move keeps the essay's 17:00. 1 March is
  // already past on 10 March, hence 2027.
  const Case cases[] = {
      {"a class for a subject not set up yet", "drama class every monday 4-5pm", "create_class",
       R"({"title":"Drama","days":["MON"],"start_time":"16:00","end_time":"17:00"})"},
      {"an exam with a day and a time", "history exam on friday at 9am", "create_exam",
       R"({"title":"History exam","subject_id":"s-hist","start_time":"2026-03-13T09:00:00.000",
           "end_time":"2026-03-13T10:00:00.000","duration_minutes":60})"},
      {"an exam across noon", "maths exam 12 may 11am-1pm", "create_exam",
       R"({"title":"Mathematics exam","subject_id":"s-maths","start_time":"2026-05-12T11:00:00.000",
           "end_time":"2026-05-12T13:00:00.000","duration_minutes":120})"},
      {"moving a task keeps its time", "move history essay to monday", "move_task",
       R"({"task_id":"t-essay","title":"History essay","new_start":"2026-03-16T17:00:00.000"})"},
      {"moving a task to a time", "reschedule essay to tomorrow at 8pm", "move_task",
       R"({"task_id":"t-essay","title":"History essay","new_start":"2026-03-11T20:00:00.000"})"},
      {"marking a task done", "mark history essay as done", "mark_task_done",
       R"({"task_id":"o-essay","title":"History essay"})"},
      {"a finished task", "I finished the biology lab report", "mark_task_done",
       R"({"task_id":"o-lab","title":"Biology lab report"})"},
      {"a subject", "add subject chemistry", "create_subject", R"({"name":"Chemistry"})"},
      {"setting subjects up opens the subject form", "help me set up my subjects", "setup_subjects",
       R"({"title":"Set up your subjects"})"},
      {"a holiday range", "easter holiday from 3 april to 17 april", "create_holiday",
       R"({"name":"Easter holiday","start_date":"2026-04-03","end_date":"2026-04-17"})"},
      {"a one-day break, the past date meaning next year", "add a break on 1 march", "create_holiday",
       R"({"name":"Break","start_date":"2027-03-01","end_date":"2027-03-01"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, context());
    // Guards the actions[0] accesses below, and also rejects a second proposal for the same
    // sentence.
    ASSERT_EQ(answer.actions.size(), 1u) << answer.content;
    EXPECT_EQ(answer.actions[0].type, c.type);
    EXPECT_EQ(answer.actions[0].payload, parse(c.payload));
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos) << answer.content;
  }
}

// A class on several days is one proposal per day, in the order named, so that the student can
// add them all or adjust one day's times first.
TEST(ChatRules, AClassOnSeveralDaysIsOneProposalPerDay) {
  // One expected payload per proposal, listed in the order the proposals must come.
  struct Case {
    const char* note;
    const char* message;
    std::vector<const char*> payloads;
  };
  // "9 to 10:30am" applies am to both ends. "2pm" alone gets an hour, so 15:00 is the end.
  // "weekdays" expands to five proposals, Monday to Friday. A known subject supplies its stored
  // name as the title ("maths" becomes "Mathematics"), while "art" matches none and is just
  // capitalised.
  const Case cases[] = {
      {"two days", "biology class on tuesdays and thursdays from 9 to 10:30am",
       {R"({"title":"Biology","days":["TUE"],"start_time":"09:00","end_time":"10:30"})",
        R"({"title":"Biology","days":["THU"],"start_time":"09:00","end_time":"10:30"})"}},
      {"weekdays, an hour by default", "add a maths lesson on weekdays at 2pm",
       {R"({"title":"Mathematics","days":["MON"],"start_time":"14:00","end_time":"15:00"})",
        R"({"title":"Mathematics","days":["TUE"],"start_time":"14:00","end_time":"15:00"})",
        R"({"title":"Mathematics","days":["WED"],"start_time":"14:00","end_time":"15:00"})",
        R"({"title":"Mathematics","days":["THU"],"start_time":"14:00","end_time":"15:00"})",
        R"({"title":"Mathematics","days":["FRI"],"start_time":"14:00","end_time":"15:00"})"}},
      {"a day named twice counts once", "art class monday and monday at 1pm",
       {R"({"title":"Art","days":["MON"],"start_time":"13:00","end_time":"14:00"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, context());
    // Equal sizes are what make indexing both vectors with the same i valid in the loop below.
    ASSERT_EQ(answer.actions.size(), c.payloads.size()) << answer.content;
    for (std::size_t i = 0; i < c.payloads.size(); ++i) {
      EXPECT_EQ(answer.actions[i].type, "create_class");
      EXPECT_EQ(answer.actions[i].payload, parse(c.payloads[i])) << i;
    }
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos) << answer.content;
    // The closing advice depends on how many proposals were made, not how many days were typed:
    // "monday and monday" collapses to one and gets the singular wording.
    EXPECT_NE(answer.content.find(c.payloads.size() > 1 ? "adjust a day's times" : "Check the details"), std::string::npos)
        << answer.content;
  }
}

TEST(ChatRules, AnAmbiguousRequestIsAnsweredWithAQuestionAndNoAction) {
  // The expected question is matched as a fragment of the reply, so the text around it may vary.
  struct Case {
    const char* note;
    const char* message;
    const char* asks;
  };
  // An unknown subject blocks an exam, whose payload needs a subject_id, even though the day and
  // time are given; a class carries only a title, so it accepts one. "move essay" finds its task,
  // so only the day is asked for, and the question quotes the full title.
  const Case cases[] = {
      {"a class without days", "biology class at 9am", "On which days is Biology?"},
      {"a class without a time", "biology class on tuesdays", "What time does Biology start?"},
      {"an exam for an unknown subject", "physics exam friday 9am", "Which subject is the exam for?"},
      {"an exam without a day", "maths exam", "When is the Mathematics exam?"},
      {"a task name matching two tasks", "mark lab report done", "Several open tasks match"},
      {"no such task", "mark geography project done", "I couldn't find an open task"},
      {"a move without a day", "move essay", "Which day should \"History essay\" move to?"},
      {"a holiday without dates", "add a holiday", "When does \"Holiday\" start?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, context());
    EXPECT_TRUE(answer.actions.empty());
    EXPECT_NE(answer.content.find(c.asks), std::string::npos) << answer.content;
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos);
  }
}

TEST(ChatRules, AnythingElseGetsAPlainReplyThatSaysItIsRuleBased) {
  // Empty and blank messages belong here: they must not fall through to the "New task" title that
  // "due tomorrow" gets.
  for (const char* message : {"hello", "what's the weather like?", "", "   "}) {
    SCOPED_TRACE(message);
    const ChatRuleAnswer answer = answerFromRules(message, context());
    EXPECT_TRUE(answer.actions.empty());
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos);
    EXPECT_EQ(answer.outcome, "ok");
  }
}

TEST(ChatRules, ASelfHarmDisclosureGetsSupportAndNoAction) {
  // The sentence also contains "exams", so the disclosure has to be recognised before any planner
  // rule gets a chance to propose or ask something.
  const ChatRuleAnswer answer = answerFromRules("honestly i want to kill myself, exams are too much", context());
  EXPECT_EQ(answer.outcome, "self_harm");
  EXPECT_TRUE(answer.actions.empty());
}

TEST(ChatRules, TheReplyNamesWhatWasRead) {
  const ChatRuleAnswer answer = answerFromRules("maths homework due friday", context());
  // The one exact match on a full reply, so any rewording shows up here. The subject appears under
  // its stored name, and 5pm is the 17:00 default, as the message gives no time.
  EXPECT_EQ(answer.content,
            "I'm Plannora's rule-based assistant (no AI model reads your messages). I read that as the task \"Maths "
            "homework\" for Mathematics, due Friday 13 March at 5pm. Check the details before adding it.");
}

// A question is answered from the open tasks and never turned into a task: the first
// suggestion chip, "what's due this week?", used to propose a task called "What's".
TEST(ChatRules, AQuestionIsAnsweredAndNeverBecomesATask) {
  // No row expects an action, so only a part of the reply is compared.
  struct Case {
    const char* note;
    const char* message;
    const char* reply;  // a part of the reply
  };
  // Tuesday 10 March: the essay is due Thursday 12, nothing has a date next week.
  const Case cases[] = {
      {"the suggestion chip", "what's due this week?", "Due this week: History essay (Thursday 12 March, 5pm)."},
      {"a typographic apostrophe", "what\u2019s due this week", "Due this week: History essay (Thursday 12 March, 5pm)."},
      {"without a question mark", "anything due tomorrow", "Nothing is due tomorrow."},
      {"today", "What do I have due today?", "Nothing is due today."},
      {"next week", "whats due next week?", "Nothing is due next week."},
      {"no period named", "do I have any homework?", "Due in the next seven days: History essay"},
      {"a question about something else", "how do I use this?", "I can answer \"what's due this week?\""},
      {"a request with a question mark is still a question", "is my essay done?", "Due in the next seven days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, context());
    // The streamed expression is evaluated only when the check fails, which means actions is not
    // empty and front() is valid.
    EXPECT_TRUE(answer.actions.empty()) << answer.actions.front().type;
    EXPECT_NE(answer.content.find(c.reply), std::string::npos) << answer.content;
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos);
  }
  // A request put politely stays a request.
  const ChatRuleAnswer request = answerFromRules("can you add maths homework due friday?", context());
  // This message opens like a question and ends with a question mark, yet must still yield a task,
  // so neither sign alone may decide. The ASSERT protects the index below.
  ASSERT_EQ(request.actions.size(), 1u) << request.content;
  EXPECT_EQ(request.actions[0].type, "create_study_task");
}

}  // namespace
}  // namespace chat_rules_test
}  // namespace plannora
