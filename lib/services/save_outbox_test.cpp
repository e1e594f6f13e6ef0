// The outbox of saves whose screen has gone: each key's newest save goes out, one at a time per
// key; a failed one is kept and tried again on the next chance (back online, back in the
// foreground, another save) until it gets through or has failed kMaxAttempts times.
#include "lib/services/save_outbox.h"

#include <gtest/gtest.h>

#include <deque>

#include <boost/asio/io_context.hpp>

#include "lib/network/one_shot.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace save_outbox_test {
namespace {

// A backend whose answers the test gives, in the order the saves were sent.
struct HeldBackend {
  // Filled as soon as a try starts, so a test can see a save that is still unanswered.
  std::vector<std::string> sent;
  // The unanswered tries, oldest at the front.
  std::deque<std::shared_ptr<OneShot<bool>>> waiting;

  // The body is captured by value, so a retry sends the same text again. The backend is captured
  // by pointer and must outlive the outbox.
  SaveOutbox::Send save(std::string body) {
    return [this, body] { return receive(body); };
  }
  Task<bool> receive(std::string body) {
    sent.push_back(body);
    auto answer = std::make_shared<OneShot<bool>>();
    waiting.push_back(answer);
    auto wait = answer->wait();
    co_return co_await std::move(wait);
  }
  // Answers the oldest open try. Call run() first so that the try has reached the backend: front()
  // on an empty deque is undefined.
  void answer(bool saved) {
    auto next = waiting.front();
    waiting.pop_front();
    next->set(saved);
  }
};

class SaveOutboxTest : public ::testing::Test {
 protected:
  void run() { clock_->runUntilIdle(); }

  boost::asio::io_context io_;
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(io_, 0);
  ScopedClockForTesting installed_{clock_};
  std::shared_ptr<ValueNotifier<bool>> online_ = std::make_shared<ValueNotifier<bool>>(true);
  HeldBackend backend_;
  // Declared last, so it is destroyed first: its destructor still uses `online_`, and its
  // cancelled tasks may refer to `backend_`.
  SaveOutbox outbox_{online_};
};

TEST_F(SaveOutboxTest, ASaveGoesOutAtOnceAndIsForgottenOnceTheBackendHasIt) {
  outbox_.send("settings.general", backend_.save("24 hrs"));
  run();
  EXPECT_EQ(backend_.sent, std::vector<std::string>{"24 hrs"});
  EXPECT_EQ(outbox_.unsentCount(), 1u);
  backend_.answer(true);
  run();
  EXPECT_EQ(outbox_.unsentCount(), 0u);
  outbox_.retryKept();
  run();
  EXPECT_EQ(backend_.sent.size(), 1u) << "nothing is sent twice";
}

TEST_F(SaveOutboxTest, SavesOfOneKeyGoOneAtATimeAndOnlyTheNewestWaitingOneFollows) {
  outbox_.send("settings.personalize", backend_.save("first"));
  // "first" is on the wire, so this save and the next only overwrite the entry. Its answer then
  // finds version 1 where the entry holds 3, and "third" goes out.
  outbox_.send("settings.personalize", backend_.save("second"));
  outbox_.send("settings.personalize", backend_.save("third"));
  outbox_.send("settings.reminders", backend_.save("reminders"));
  run();
  EXPECT_EQ(backend_.sent, (std::vector<std::string>{"first", "reminders"})) << "other keys do not wait";
  backend_.answer(true);
  run();
  EXPECT_EQ(backend_.sent, (std::vector<std::string>{"first", "reminders", "third"}));
  // The queue now holds "reminders" and "third", so two answers are needed.
  backend_.answer(true);
  backend_.answer(true);
  run();
  EXPECT_EQ(outbox_.unsentCount(), 0u);
}

TEST_F(SaveOutboxTest, AFailedSaveIsKeptAndTriedAgainWhenTheAppCanReachTheBackend) {
  outbox_.send("settings.general", backend_.save("24 hrs"));
  run();
  backend_.answer(false);
  run();
  EXPECT_EQ(outbox_.unsentCount(), 1u) << "kept";

  // Going offline sends nothing, since the outbox's listener retries only on true.
  online_->setValue(false);
  online_->setValue(true);  // back online
  run();
  ASSERT_EQ(backend_.sent.size(), 2u);
  backend_.answer(false);
  run();

  // The second failure left the entry with two attempts, below the limit, so it is still there to
  // go out.
  outbox_.appGoingToBackground();
  run();
  ASSERT_EQ(backend_.sent.size(), 3u);
  backend_.answer(true);
  run();
  EXPECT_EQ(outbox_.unsentCount(), 0u);
  EXPECT_EQ(backend_.sent, (std::vector<std::string>(3, "24 hrs")));
}

TEST_F(SaveOutboxTest, ASaveThatKeepsFailingIsDroppedAfterItsLastTry) {
  outbox_.send("settings.general", backend_.save("refused"));
  // Each round fails one try and starts the next. The fifth failure erases the entry, so the last
  // retryKept() finds nothing to send.
  for (int i = 0; i < SaveOutbox::kMaxAttempts; ++i) {
    run();
    ASSERT_EQ(backend_.sent.size(), static_cast<std::size_t>(i + 1));
    backend_.answer(false);
    run();
    outbox_.retryKept();
  }
  run();
  EXPECT_EQ(backend_.sent.size(), static_cast<std::size_t>(SaveOutbox::kMaxAttempts));
  EXPECT_EQ(outbox_.unsentCount(), 0u);
}

TEST_F(SaveOutboxTest, ScreensHearThatTheAppGoesToTheBackground) {
  int heard = 0;
  StreamSubscription listening = outbox_.goingToBackground().listen([&](const SaveOutbox::GoingToBackground&) { ++heard; });
  outbox_.appGoingToBackground();
  // Checked without run(): the event is delivered inside appGoingToBackground().
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace save_outbox_test
}  // namespace plannora
