// The guest session: the id's format, and what is stored or sent in each situation, including
// the 409 that makes the next attempt start with a fresh id.
#include "lib/shell/guest_session_manager.h"

#include <set>

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace guest_session_manager_test {
namespace {

using testing::ShellStores;

// Records the parameters of each request and returns the scripted answer, which is a success with
// the tokens "ga" and "gr" unless a test replaces it.
class ScriptedGuestSession final : public IUseCase<GuestSessionResponseModel, GuestSessionParams> {
 public:
  std::vector<GuestSessionParams> calls;
  Result<GuestSessionResponseModel> answer = GuestSessionResponseModel{.accessToken = "ga", .refreshToken = "gr"};
  Task<Result<GuestSessionResponseModel>> call(GuestSessionParams params) override {
    calls.push_back(params);
    co_return answer;
  }
};

// Counts its calls and fails each time, so every successful ensureGuestSession in these tests also
// shows that a time zone failure does not reach the caller.
class CountingTimezone final : public IUseCase<void, NoParams> {
 public:
  int calls = 0;
  Task<Result<void>> call(NoParams) override {
    ++calls;
    co_return std::unexpected(NetworkFailure());
  }
};

// The two fixed inputs show which bits are forced: with all ones, byte 6 becomes 4f and byte 8
// becomes bf; with all zeros they become 40 and 80. The loop then checks the same shape on ids
// from the system's random source.
TEST(GenerateUuidV4, SetsVersionAndVariantAndLowerCaseGroups) {
  std::array<std::uint8_t, 16> ones;
  ones.fill(0xFF);
  EXPECT_EQ(generateUuidV4(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  std::array<std::uint8_t, 16> zeros{};
  EXPECT_EQ(generateUuidV4(zeros), "00000000-0000-4000-8000-000000000000");

  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = generateUuidV4();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    // Eight digits, a hyphen, four digits and a hyphen take up indexes 0 to 13, so 14 is the
    // version digit. Four more digits and a hyphen put the variant digit at 19.
    EXPECT_EQ(id[14], '4');
    // The variant fixes the top two bits to 10, which leaves 8, 9, a and b as the possible digits.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    seen.insert(id);
  }
  // The set drops duplicates, so a smaller size would mean that an id was repeated.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(GuestSessionManagerImpl, EnsureGuestSession) {
  // One starting state and scripted answer, with the requests and stored values expected
  // afterwards. An empty failure means that the request, if one is sent, succeeds.
  struct Case {
    const char* note;
    std::optional<std::string> storedId;
    std::string storedToken;
    std::optional<Failure> failure;
    // expected
    std::optional<std::string> sentId;  // none: no request
    std::optional<std::string> idAfter;
    std::string tokenAfter;
    int timezoneCalls;
  };
  // The rows cover the early return, both sources of the id, and the two kinds of failure, which
  // differ in whether the id remains stored.
  const Case cases[] = {
      {"a session exists: nothing is sent", "id-1", "tok", std::nullopt, std::nullopt, "id-1", "tok", 0},
      {"nothing stored: a new id is stored and sent", std::nullopt, "", std::nullopt, "new-id", "new-id", "ga", 1},
      {"an id without a token is reused", "id-1", "", std::nullopt, "id-1", "id-1", "ga", 1},
      {"409: the stored id is removed", "id-1", "", ResourceAlreadyExists(), "id-1", std::nullopt, "", 0},
      {"another failure keeps the id", std::nullopt, "", NetworkFailure(), "new-id", "new-id", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Each row gets fresh stores, so nothing saved by an earlier row can decide which branch this
    // one takes.
    ShellStores stores;
    if (c.storedId) stores.run(stores.preferences->setGuestSessionId(*c.storedId));
    if (!c.storedToken.empty()) stores.run(stores.preferences->setGuestAccessToken(c.storedToken));
    auto request = std::make_shared<ScriptedGuestSession>();
    if (c.failure) request->answer = std::unexpected(*c.failure);
    auto timezone = std::make_shared<CountingTimezone>();
    // The fixed id generator makes a newly created id distinguishable from the stored "id-1".
    auto manager = std::make_shared<GuestSessionManagerImpl>(request, timezone, stores.preferences,
                                                             [] { return std::string("new-id"); });
    Result<void> result = stores.run(manager->ensureGuestSession("PARENT"));
    EXPECT_EQ(result.has_value(), !c.failure.has_value());
    // The failure has to arrive unchanged, so the whole value is compared and not only its
    // presence.
    if (c.failure && !result) EXPECT_EQ(result.error(), *c.failure);
    if (c.sentId) {
      ASSERT_EQ(request->calls.size(), 1u);
      EXPECT_EQ(request->calls[0], (GuestSessionParams{.guestSessionId = *c.sentId, .role = "PARENT"}));
    } else {
      EXPECT_TRUE(request->calls.empty());
    }
    EXPECT_EQ(stores.run(stores.preferences->getGuestSessionId()), c.idAfter);
    EXPECT_EQ(stores.run(stores.preferences->getGuestAccessToken()), c.tokenAfter);
    // The condition covers both comparisons. "gr" is expected only where this run stored the
    // tokens; the "tok" row saved an access token alone and sends no request, so its refresh token
    // is still empty.
    EXPECT_EQ(stores.run(stores.preferences->getGuestRefreshToken()), c.tokenAfter.empty() || c.tokenAfter == "tok" ? "" : "gr");
    EXPECT_EQ(timezone->calls, c.timezoneCalls);
    // Follows the id and not the tokens: the row with a network failure has no token and still
    // expects true.
    EXPECT_EQ(stores.run(manager->hasActiveGuestSession()), c.idAfter.has_value());
  }
}

// Uses the default id generator, so this test also runs the manager with a real random UUID. The
// session is opened first, so that the empty values at the end come from the discard.
TEST(GuestSessionManagerImpl, DiscardRemovesIdAndTokens) {
  ShellStores stores;
  auto manager = std::make_shared<GuestSessionManagerImpl>(std::make_shared<ScriptedGuestSession>(),
                                                           std::make_shared<CountingTimezone>(), stores.preferences);
  ASSERT_TRUE(stores.run(manager->ensureGuestSession("USER")));
  EXPECT_TRUE(stores.run(manager->hasActiveGuestSession()));
  stores.run(manager->discardGuestSession());
  EXPECT_FALSE(stores.run(manager->hasActiveGuestSession()));
  // A removed id reads as nullopt, while the removed tokens below read as empty strings.
  EXPECT_EQ(stores.run(manager->getGuestSessionId()), std::nullopt);
  EXPECT_EQ(stores.run(stores.preferences->getGuestAccessToken()), "");
  EXPECT_EQ(stores.run(stores.preferences->getGuestRefreshToken()), "");
}

}  // namespace
}  // namespace guest_session_manager_test
}  // namespace plannora
