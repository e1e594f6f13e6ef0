// The in-page account chooser: what the person types becomes an identity of the provider asked
// for, signed with the host's key, with the names split as each provider gives them; a closed
// chooser or an answer without a usable address is a cancel; without a key nothing is signed.
#include "host/page_social_sign_in.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include <chrono>

#include "platform/core/test_loop.h"
#include "platform/identity/identity_assertion.h"

namespace plannora::host {
namespace page_social_sign_in_test {
namespace {

namespace json = boost::json;

// Answers each chooser as soon as it opens with the answer the test set.
struct Chooser {
  // prompts is declared last so that it is destroyed first, while the loop and the lists its
  // callback uses still exist.
  boost::asio::io_context io;
  json::object answer{{"cancelled", true}};
  std::vector<json::object> asked;
  // Held by pointer so the callback can answer through it. The constructor's first publish comes
  // while the pointer is still null, which does no harm: that panel has no prompts, so the loop
  // body is not entered.
  std::unique_ptr<PagePrompts> prompts;

  Chooser() {
    prompts = std::make_unique<PagePrompts>(io.get_executor(), [this](std::string s) {
      const json::value panel = json::parse(s);  // named: a range-for over a temporary's part dangles
      for (const json::value& p : panel.at("prompts").as_array()) {
        const auto id = p.at("id").to_number<std::uint64_t>();
        // Each publish carries the whole panel, so a prompt still open shows up again in later
        // ones; skipping the ids already seen answers each prompt once.
        if (std::ranges::any_of(asked, [id](const json::object& a) { return a.at("id").to_number<std::uint64_t>() == id; }))
          continue;
        asked.push_back(p.as_object());
        // answer() only posts to the loop, so calling it from inside the publish callback does not
        // close the prompt while ask() is still on its way to waiting for the result.
        prompts->answer(id, answer);
      }
    });
  }
};

TEST(PageSocialSignIn, TheChosenAccountBecomesTheProvidersStandInToken) {
  struct Case {
    const char* note;
    SocialProvider provider;
    json::object answer;
    std::optional<SocialAccount> expected;  // none: cancelled
  };
  const Case cases[] = {
      {"google with a display name", SocialProvider::google, {{"email", " Ada@Example.com "}, {"name", "Ada Lovelace"}},
       SocialAccount{.email = "ada@example.com", .displayName = "Ada Lovelace"}},
      {"google without a name", SocialProvider::google, {{"email", "ada@example.com"}},
       SocialAccount{.email = "ada@example.com"}},
      {"apple splits the name", SocialProvider::apple, {{"email", "kim@example.com"}, {"name", "Kim  de Vries"}},
       SocialAccount{.email = "kim@example.com", .givenName = "Kim", .familyName = "de Vries"}},
      {"apple with one name", SocialProvider::apple, {{"email", "kim@example.com"}, {"name", "Kim"}},
       SocialAccount{.email = "kim@example.com", .givenName = "Kim"}},
      {"the chooser closed", SocialProvider::google, {{"cancelled", true}}, std::nullopt},
      {"no address typed", SocialProvider::google, {{"email", ""}, {"name", "Ada"}}, std::nullopt},
      {"not an address", SocialProvider::apple, {{"email", "ada at example"}}, std::nullopt},
      {"an address with a colon", SocialProvider::google, {{"email", "x@y.z:apple"}}, std::nullopt},
      {"an answer of the wrong kind", SocialProvider::google, {{"email", 42}}, std::nullopt},
  };
  const IdentityKey key = *identityKeyFromHex(std::string(64, 'e'));
  // signIn() stamps its token from the system clock, so the check needs a reading of the same
  // clock. It is taken once, before any token is signed.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new chooser for each row, so asked starts empty and the count below covers this sign-in
    // alone.
    Chooser page;
    page.answer = c.answer;
    PageSocialSignIn signIn(*page.prompts, key);
    // The chooser's answer is posted to page.io, the same loop runTask is given, so no outside
    // step is needed to finish the sign-in.
    SocialSignInResult result = runTask(page.io, signIn.signIn(c.provider));
    // Exactly one prompt, for the refused addresses as well: signIn() does not ask a second time.
    ASSERT_EQ(page.asked.size(), 1u);
    EXPECT_EQ(page.asked[0].at("kind"), "sign-in");
    EXPECT_EQ(page.asked[0].at("details").at("provider"), providerName(c.provider));
    if (!c.expected) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().code, SocialSignInError::canceled);
      continue;
    }
    ASSERT_TRUE(result) << result.error().message;
    SocialAccount account = *result;
    // The token is the signed assertion of what was chosen, for this provider only.
    const std::optional<AssertedIdentity> asserted = verifyIdentity(account.identityToken, key, now);
    ASSERT_TRUE(asserted) << account.identityToken;
    // A name that was not given is an empty optional in the account but an empty string in the
    // assertion, hence the value_or("") on each.
    EXPECT_EQ(*asserted, (AssertedIdentity{.provider = providerName(c.provider),
                                           .email = c.expected->email,
                                           .name = c.expected->displayName.value_or(""),
                                           .givenName = c.expected->givenName.value_or(""),
                                           .familyName = c.expected->familyName.value_or("")}));
    // The expected accounts hold no token, and the token was checked just above, so it is cleared
    // to let the comparison cover the remaining fields.
    account.identityToken.clear();
    EXPECT_EQ(account, *c.expected);
  }
}

TEST(PageSocialSignIn, WithoutAKeyTheChosenAccountHasNoToken) {
  Chooser page;
  page.answer = {{"email", "ada@example.com"}};
  PageSocialSignIn signIn(*page.prompts, std::nullopt);
  SocialSignInResult result = runTask(page.io, signIn.signIn(SocialProvider::google));
  // A missing key is not a failure of the sign-in itself: the account still comes back with its
  // e-mail, and only the token stays empty.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->email, "ada@example.com");
  EXPECT_TRUE(result->identityToken.empty());
}

TEST(ChosenEmail, AcceptsPlausibleAddressesOnly) {
  EXPECT_EQ(chosenEmail("a@b.co"), "a@b.co");
  EXPECT_EQ(chosenEmail("  A@B.CO\n"), "a@b.co");
  // In order: nothing typed, no text before the "@", nothing after it, no dot, a dot right after
  // the "@", a dot at the end, a blank inside, two "@" signs, and a control character, which
  // trimming leaves in place.
  for (const char* bad : {"", "@b.co", "a@", "a@b", "a@.co", "a@b.", "a b@c.de", "a@b@c.de", "a@b.c\x01"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(chosenEmail(bad), std::nullopt);
  }
  // 250 letters plus the 5 characters of "@b.co" make 255, one more than the 254 allowed.
  EXPECT_EQ(chosenEmail(std::string(250, 'a') + "@b.co"), std::nullopt) << "longer than an address can be";
}

}  // namespace
}  // namespace page_social_sign_in_test
}  // namespace plannora::host
