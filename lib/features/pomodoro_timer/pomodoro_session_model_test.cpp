/*
 * Pins down the stored JSON form of the session and settings records, and the small calculations
 * on them. Table-driven cases cover the formatting, progress and lenient reading rules, while the
 * round-trip tests encode a record, decode it and compare the result using the records' own
 * equality. Time is passed in as fixed values, so no test depends on the clock.
 */
#include "lib/features/pomodoro_timer/pomodoro_session_model.h"

#include <gtest/gtest.h>

#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "platform/core/json.h"

namespace plannora {
namespace pomodoro_session_model_test {
namespace {

TEST(PomodoroDisplayString, MinutesUnpaddedSecondsPadded) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{1500, "25:00"}, {65, "1:05"}, {5, "0:05"}, {0, "0:00"}, {3600, "60:00"}, {59, "0:59"}};
  for (const auto& c : cases) {
    // Names the failing row, as the expectation itself sits on one line shared by the whole table.
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(pomodoroDisplayString(c.seconds), c.text);
  }
}

TEST(PomodoroProgress, FractionLeftClampedAndZeroWithoutTotal) {
  struct Case {
    int remaining, total;
    // The rows 10/0 and 10/-1 take the early return for a total that is not positive. The rows
    // 30/20 and -5/10 reach the division and are clamped, from 1.5 down to 1.0 and from -0.5 up to
    // 0.0.
    double progress;
  } cases[] = {{10, 0, 0.0}, {30, 20, 1.0}, {10, 20, 0.5}, {-5, 10, 0.0}, {10, -1, 0.0}, {900, 900, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.remaining << "/" << c.total);
    EXPECT_DOUBLE_EQ(pomodoroProgress(c.remaining, c.total), c.progress);
  }
}

TEST(PomodoroSessionModel, JsonRoundTripKeepsEveryFieldAndTheKeyOrder) {
  // Every field differs from its default, so one that is dropped on writing or reading breaks the
  // equality below. The end has 123 odd milliseconds to show that it is not rounded to seconds.
  const PomodoroSessionModel running{.pomodoroMode = PomodoroMode::shortBreak,
                                     .isRunning = true,
                                     .endAt = DateTime::fromMillisecondsSinceEpoch(1'741'597'200'123),
                                     .remainingSeconds = 290,
                                     .totalSeconds = 300,
                                     .focusIntervals = 2};
  const PomodoroSessionModel paused{.pomodoroMode = PomodoroMode::longBreak, .remainingSeconds = 7, .totalSeconds = 60};
  for (const auto& session : {running, paused, PomodoroSessionModel{}}) {
    const std::string text = json::encode(session.toJson());
    SCOPED_TRACE(text);
    EXPECT_EQ(PomodoroSessionModel::fromJson(json::decode(text)), session);
  }
  // The round trip would still pass if a key were renamed on both sides, so the exact text is
  // checked too. It also fixes the wire spelling "Short_break", which differs from the
  // enumerator's name.
  EXPECT_EQ(json::encode(running.toJson()),
            R"({"pomodoroMode":"Short_break","isRunning":true,"endAt":1741597200123,"remainingSeconds":290,)"
            R"("totalSeconds":300,"focusIntervals":2})");
  EXPECT_EQ(json::encode(paused.toJson()).find(R"("endAt":null)") != std::string::npos, true);
}

TEST(PomodoroSessionModel, LenientReading) {
  struct Case {
    const char* note;
    const char* json;
    PomodoroSessionModel expected;
  } cases[] = {
      {"empty object: focus, paused, counter 1", "{}", {}},
      {"null mode reads focus", R"({"pomodoroMode":null,"totalSeconds":60})", {.totalSeconds = 60}},
      {"a mode that is no wire value", R"({"pomodoroMode":"shortBreak"})",
       {.pomodoroMode = PomodoroMode::focusSessionsCompleted}},
      {"empty mode", R"({"pomodoroMode":""})", {.pomodoroMode = PomodoroMode::focusSessionsCompleted}},
      {"long break wire value", R"({"pomodoroMode":"long_break","focusIntervals":3})",
       {.pomodoroMode = PomodoroMode::longBreak, .focusIntervals = 3}},
      {"null end", R"({"isRunning":true,"endAt":null,"remainingSeconds":5})",
       {.isRunning = true, .remainingSeconds = 5}},
  };
  // Only a missing or null mode reads as focus. The enumerator's spelling "shortBreak" and the
  // empty string are both present but unknown, so they read as focusSessionsCompleted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(PomodoroSessionModel::fromJson(json::decode(c.json)), c.expected);
  }
  // Lenient reading covers absent values, not wrong kinds: a string in place of a bool throws, and
  // so does an array in place of the whole object.
  EXPECT_THROW(PomodoroSessionModel::fromJson(json::decode(R"({"isRunning":"yes"})")), JsonTypeError);
  EXPECT_THROW(PomodoroSessionModel::fromJson(json::decode("[]")), JsonTypeError);
}

TEST(PomodoroSessionModel, RemainingSecondsAt) {
  const DateTime end = DateTime::fromMillisecondsSinceEpoch(1'000'000);
  // The stored remainder of 99 deliberately disagrees with the end time, so a result of 10 or 0
  // can only come from endAt.
  const PomodoroSessionModel running{.isRunning = true, .endAt = end, .remainingSeconds = 99, .totalSeconds = 100};
  EXPECT_EQ(running.remainingSecondsAt(DateTime::fromMillisecondsSinceEpoch(1'000'000 - 10'900)), 10) << "truncated";
  EXPECT_EQ(running.remainingSecondsAt(DateTime::fromMillisecondsSinceEpoch(1'000'000 + 5'000)), 0) << "never below 0";
  // The copy keeps its endAt, which at time 0 would give 1000 seconds. Getting 99 shows that
  // isRunning decides which value counts.
  auto paused = running;
  paused.isRunning = false;
  EXPECT_EQ(paused.remainingSecondsAt(DateTime::fromMillisecondsSinceEpoch(0)), 99) << "paused keeps its remainder";
}

TEST(PomodoroSettingsScreenModel, DefaultsRoundTripAndMissingFields) {
  const auto defaults = PomodoroSettingsScreenModel::empty();
  EXPECT_EQ(defaults.pomodoroTimer.value, "15 Minutes");
  EXPECT_EQ(defaults.shortBreakTimer.value, "20 Minutes");
  EXPECT_EQ(defaults.longBreakTimer.value, "25 Minutes");
  EXPECT_EQ(defaults.longBreakInterval.value, "2 intervals");
  EXPECT_TRUE(defaults.isAlertSound);
  EXPECT_FALSE(defaults.isStudyBreakPrompts);

  auto changed = defaults.copyWith({.pomodoroTimer = PomodoroTimer{"1 Minute", "1"}, .isStudyBreakPrompts = true});
  EXPECT_EQ(PomodoroSettingsScreenModel::fromJson(changed.toJson()), changed);
  // The first 40 characters end inside "15 Minutes", enough to check that the focus option comes
  // first and writes its key before its value.
  EXPECT_EQ(json::encode(defaults.toJson()).substr(0, 40), R"({"pomodoroTimer":{"key":"15","value":"15)");

  // An empty document is not the same as empty(): the short break reads 5 minutes instead of 20,
  // and the alert sound is off instead of on.
  const auto sparse = PomodoroSettingsScreenModel::fromJson(json::decode("{}"));
  EXPECT_EQ(sparse.shortBreakTimer, (PomodoroTimer{"5 Minutes", "5"}));
  EXPECT_EQ(sparse.longBreakInterval, (PomodoroTimer{"2 intervals", "2"}));
  EXPECT_EQ(sparse.pomodoroTimer, defaults.pomodoroTimer);
  EXPECT_FALSE(sparse.isAlertSound) << "missing switches read false";
}

TEST(PomodoroOptionNumber, KeyAsIntegerOrZero) {
  EXPECT_EQ(pomodoroOptionNumber({"25 Minutes", "25"}), 25);
  EXPECT_EQ(pomodoroOptionNumber({"x", "abc"}), 0);
  EXPECT_EQ(pomodoroOptionNumber({"x", ""}), 0);
  // The digit parses, but the trailing space is left over, so the key as a whole is rejected.
  EXPECT_EQ(pomodoroOptionNumber({"x", "5 "}), 0);
}

}  // namespace
}  // namespace pomodoro_session_model_test
}  // namespace plannora
