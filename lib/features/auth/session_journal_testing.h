#pragma once
// Test doubles that write every session step of a sign-in into one journal, so a test can read
// the order in which a path stores the user, the tokens, discards the guest session, sends the
// time zone and identifies the user.
//
//   testing::SessionJournal journal;
//   LoginScreenCubit cubit({.login = answering, .session = journal.services()});
//   ... EXPECT_EQ(journal.lines, (std::vector<std::string>{"user", "identify", "access", ...}));
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/auth/session_services.h"

namespace plannora::testing {

struct SessionJournal {
  std::vector<std::string> lines;
  std::optional<std::string> guestSessionId;
  bool failTokenStore = false;

  template <class R, class P>
  struct Step final : IUseCase<R, P> {
    SessionJournal* journal;
    std::string name;
    Step(SessionJournal* j, std::string n) : journal(j), name(std::move(n)) {}
    Task<Result<R>> call(P value) override {
      if constexpr (std::is_same_v<P, std::string>) {
        journal->lines.push_back(name + " " + value);
      } else if constexpr (std::is_same_v<P, UserModel>) {
        journal->lines.push_back(name + " " + value.email);
      } else {
        journal->lines.push_back(name);
      }
      if constexpr (std::is_same_v<R, void>) {
        co_return Result<void>{};
      } else {
        if (journal->failTokenStore && name != "user") co_return false;
        co_return R{true};
      }
    }
  };

  struct Guests final : IGuestSessionManager {
    SessionJournal* journal;
    explicit Guests(SessionJournal* j) : journal(j) {}
    Task<Result<void>> ensureGuestSession(std::string) override { co_return Result<void>{}; }
    Task<bool> hasActiveGuestSession() override { co_return journal->guestSessionId.has_value(); }
    Task<std::optional<std::string>> getGuestSessionId() override { co_return journal->guestSessionId; }
    Task<void> discardGuestSession() override {
      journal->lines.push_back("discard guest");
      journal->guestSessionId.reset();
      co_return;
    }
  };

  struct Analytics final : IAnalyticsService {
    SessionJournal* journal;
    explicit Analytics(SessionJournal* j) : journal(j) {}
    Task<void> init() override { co_return; }
    Task<void> setUser(std::optional<std::string> id) override {
      journal->lines.push_back("identify " + id.value_or("-"));
      co_return;
    }
    void logAppEvent(const std::string& name, const boost::json::object&) override {
      journal->lines.push_back("event " + name);
    }
    void logInAppMessagingEvent(const std::string&) override {}
    void logAppOpen() override {}
    Task<void> syncAcquisitionAttribution() override { co_return; }
  };

  SessionServices services() {
    return {.setUserInfo = std::make_shared<Step<bool, UserModel>>(this, "user"),
            .saveAccessToken = std::make_shared<Step<bool, std::string>>(this, "access"),
            .saveRefreshToken = std::make_shared<Step<bool, std::string>>(this, "refresh"),
            .setTimezone = std::make_shared<Step<void, NoParams>>(this, "time zone"),
            .guestSessions = std::make_shared<Guests>(this),
            .analytics = std::make_shared<Analytics>(this)};
  }
};

// A use case that answers a fixed result and keeps what it was called with.
template <class R, class P>
struct Answering final : IUseCase<R, P> {
  Result<R> answer;
  std::vector<P> calls;
  explicit Answering(Result<R> a) : answer(std::move(a)) {}
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    co_return answer;
  }
};

}  // namespace plannora::testing
