/*
 * Signs identities at a fixed time and verifies them at shifted times, under another key and after
 * tampering, then checks the key format. Time is passed in as a number, so the expiry limits are
 * tested to the second without waiting.
 */
#include "platform/identity/identity_assertion.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace plannora {
namespace identity_assertion_test {
namespace {

constexpr std::int64_t kNow = 1'741'600'800;  // 2025-03-10T10:00:00Z

// The fill must be a hexadecimal digit, as the result is dereferenced unchecked.
IdentityKey keyOf(char fill) { return *identityKeyFromHex(std::string(64, fill)); }

TEST(IdentityAssertion, ASignedIdentityReadsBackUnderItsKeyWhileItIsGood) {
  const AssertedIdentity ada{.provider = "apple", .email = "ada@example.com", .givenName = "Ada", .familyName = "Lovelace"};
  const std::string token = signIdentity(ada, keyOf('a'), kNow);
  EXPECT_EQ(verifyIdentity(token, keyOf('a'), kNow), ada);
  EXPECT_EQ(verifyIdentity(token, keyOf('a'), kNow + kIdentityAssertionSeconds - 1), ada);
  // The expiry second itself is already too late; the line above tests the last good one.
  EXPECT_EQ(verifyIdentity(token, keyOf('a'), kNow + kIdentityAssertionSeconds), std::nullopt) << "run out";
  EXPECT_EQ(verifyIdentity(token, keyOf('b'), kNow), std::nullopt) << "another key";
  // Seen from a minute earlier, the token would last 360 seconds, over the 300 allowed.
  EXPECT_EQ(verifyIdentity(token, keyOf('a'), kNow - 60), std::nullopt) << "lasting longer than an assertion may";
}

TEST(IdentityAssertion, NothingButASignedTokenIsAnIdentity) {
  const IdentityKey key = keyOf('c');
  const std::string good = signIdentity({.provider = "google", .email = "ada@example.com"}, key, kNow);
  const auto dot1 = good.find('.'), dot2 = good.rfind('.');
  // Encodes as the signer does, so the forged payload below is well formed.
  auto part64 = [](std::string_view text) {
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return out.substr(0, out.find('\0'));
  };
  // Expires within the allowed window, so only the mismatched tag can cause the refusal.
  const std::string otherPayload =
      part64(R"({"provider":"google","email":"demo.parent@example.com","exp":)" + std::to_string(kNow + 60) + "}");
  // The bare address contains a dot as well, so it gets as far as having "com" tried as a tag. The
  // cut tag is too short to decode to 32 bytes.
  struct Case {
    const char* note;
    std::string token;
  } cases[] = {
      {"an address alone", "standin:google:ada@example.com"},
      {"an unsigned token", good.substr(0, dot2) + "."},
      {"another payload under the tag", good.substr(0, dot1 + 1) + otherPayload + good.substr(dot2)},
      {"a cut tag", good.substr(0, good.size() - 2)},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(verifyIdentity(c.token, key, kNow), std::nullopt);
  }
}

TEST(IdentityAssertion, AKeyIsSixtyFourHexadecimalCharacters) {
  EXPECT_TRUE(identityKeyFromHex(newIdentityKeyHex()));
  EXPECT_NE(newIdentityKeyHex(), newIdentityKeyHex());
  EXPECT_FALSE(identityKeyFromHex(std::string(63, 'a')));
  // The right length but not hexadecimal, so the length check alone would let it through.
  EXPECT_FALSE(identityKeyFromHex(std::string(64, 'g')));
  std::string error;
  EXPECT_FALSE(readIdentityKeyFile("/nonexistent/identity.key", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace identity_assertion_test
}  // namespace plannora
