// The rule-based assistant: which sentences become a task, and the title, subject and due date
// it reads from them.
#include "backend/chat_rules.h"

#include <gtest/gtest.h>

namespace plannora {
namespace {

// Tuesday 10 March 2026, 09:30.
const LocalDateTime kNow = LocalDateTime::of(2026, 3, 10, 9, 30);

// Each subject has a distinct id, so the expected id in a case shows which one was matched.
boost::json::array subjects() {
  return boost::json::parse(R"([{"id":"s-maths","name":"Mathematics"},{"id":"s-bio","name":"Biology"},
                                {"id":"s-hist","name":"History"}])")
      .as_array();
}

TEST(ChatRules, ATaskSentenceGivesATitleASubjectAndADueDate) {
  // An empty subjectId means that no subject may be chosen, and a due of nullopt that no date may
  // be read.
  struct Case {
    const char* note;
    const char* message;
    const char* suggested;
    std::string title, subjectId;
    std::optional<LocalDateTime> due;
  };
  // The rows take different paths through the rules. "maths" reaches Mathematics through the
  // shared stem "math", while "biology" matches as a whole name. "Test next week" has no "due", so
  // its title is right only if the date words are left out. "due tomorrow" has nothing before
  // "due" and falls back to the default title.
  const Case cases[] = {
      {"the model sentence", "maths homework due friday", "", "Maths homework", "s-maths",
       LocalDateTime::of(2026, 3, 13, 17)},
      {"tomorrow", "Homework due tomorrow", "", "Homework", "", LocalDateTime::of(2026, 3, 11, 17)},
      {"next week without 'due'", "Test next week", "", "Test", "", LocalDateTime::of(2026, 3, 17, 17)},
      {"today's weekday means next week's", "biology essay due tuesday", "", "Biology essay", "s-bio",
       LocalDateTime::of(2026, 3, 17, 17)},
      {"in N days", "history essay due in 3 days", "", "History essay", "s-hist", LocalDateTime::of(2026, 3, 13, 17)},
      {"a whole subject name", "Lab report for biology due today", "", "Lab report for biology", "s-bio",
       LocalDateTime::of(2026, 3, 10, 17)},
      {"no date word", "lab write-up", "", "Lab write-up", "", std::nullopt},
      {"the suggested subject when none is named", "worksheet due fri", "s-hist", "Worksheet", "s-hist",
       LocalDateTime::of(2026, 3, 13, 17)},
      {"an unknown suggested subject is dropped", "worksheet due fri", "s-other", "Worksheet", "",
       LocalDateTime::of(2026, 3, 13, 17)},
      {"nothing before 'due'", "due tomorrow", "", "New task", "", LocalDateTime::of(2026, 3, 11, 17)},
  };
  for (const Case& c : cases) {
    // Puts the row's note into each failure message, since all rows share the same checks.
    SCOPED_TRACE(c.note);
    const ChatRuleAnswer answer = answerFromRules(c.message, kNow, subjects(), c.suggested);
    // Must stop the test here, because the lines below dereference the task.
    ASSERT_TRUE(answer.task);
    EXPECT_EQ(answer.task->title, c.title);
    EXPECT_EQ(answer.task->subjectId, c.subjectId);
    EXPECT_EQ(answer.task->due, c.due);
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos) << answer.content;
  }
}

TEST(ChatRules, AnythingElseGetsAPlainReplyThatSaysItIsRuleBased) {
  // The last two give no words at all, while "what's" stays one word and is not a task word.
  for (const char* message : {"hello", "what's the weather like?", "", "   "}) {
    SCOPED_TRACE(message);
    const ChatRuleAnswer answer = answerFromRules(message, kNow, subjects(), "");
    EXPECT_FALSE(answer.task);
    EXPECT_NE(answer.content.find("rule-based"), std::string::npos);
  }
}

TEST(ChatRules, TheReplyNamesWhatWasRead) {
  const ChatRuleAnswer answer = answerFromRules("maths homework due friday", kNow, subjects(), "");
  // The exact text shows that the reply uses the subject's stored name, not the typed "maths", and
  // the resolved day, three days after Tuesday the 10th.
  EXPECT_EQ(answer.content,
            "I'm a rule-based assistant: I read that as the task \"Maths homework\" for Mathematics, due Friday 13 "
            "March. Check the details before adding it.");
}

}  // namespace
}  // namespace plannora
