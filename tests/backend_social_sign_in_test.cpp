// The running backend's Google and Apple sign-in: only an identity that the stand-in identity
// provider signed with the key the two share signs anyone in; an address alone, a token without
// a good signature, one that ran out or names another provider, opens no account.
#include "backend_test_server.h"

#include "platform/identity/identity_assertion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace plannora::testing {
namespace backend_social_sign_in_test {
namespace {

using boost::json::value;

constexpr std::int64_t kServerNow = 1'741'600'800;  // 2025-03-10T10:00:00Z, the clock set below

// A key file of the test's own, removed with it.
struct KeyFile {
  std::string dir, path;
  explicit KeyFile(const std::string& hex) {
    char pattern[] = "/tmp/plannora-social-key-XXXXXX";
    dir = mkdtemp(pattern);
    path = dir + "/identity.key";
    std::ofstream(path) << hex << "\n";
  }
  ~KeyFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

JsonReply signIn(const BackendProcess& server, const std::string& provider, const std::string& token) {
  return server.send("POST", "/auth/login",
                     value{{"provider", provider}, {"accessToken", token}, {"role", "USER"}, {"device", "MOBILE"}});
}

TEST(BackendSocialSignIn, OnlyAnIdentitySignedWithTheSharedKeySignsIn) {
  const std::string keyHex = newIdentityKeyHex();
  const KeyFile keyFile(keyHex);
  BackendProcess server("--seed demo --identity-key-file '" + keyFile.path + "'");
  server.setClock("2025-03-10T10:00:00Z");
  const IdentityKey key = *identityKeyFromHex(keyHex);
  const IdentityKey otherKey = *identityKeyFromHex(newIdentityKeyHex());
  const AssertedIdentity parent{.provider = "google", .email = "demo.parent@example.com"};
  const std::string good = signIdentity(parent, key, kServerNow);

  struct Case {
    const char* note;
    std::string provider, token;
  } refused[] = {
      {"an address alone", "google", "standin:google:demo.parent@example.com"},
      {"an unsigned token", "google", good.substr(0, good.rfind('.') + 1)},
      {"a token signed with another key", "google", signIdentity(parent, otherKey, kServerNow)},
      {"a token that ran out", "google", signIdentity(parent, key, kServerNow - kIdentityAssertionSeconds)},
      {"a token for the other provider", "apple", good},
      {"a new address without a signature", "apple", "standin:apple:newcomer@example.com"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.note);
    const JsonReply reply = signIn(server, c.provider, c.token);
    EXPECT_EQ(reply.status, 401) << boost::json::serialize(reply.body);
    EXPECT_TRUE(!reply.body.as_object().contains("data") || reply.data().is_null()) << boost::json::serialize(reply.body);
  }
  // No account was made for the address that was only named.
  EXPECT_EQ(server.send("POST", "/auth/signup",
                        value{{"email", "newcomer@example.com"}, {"password", "secret12"}, {"role", "USER"}})
                .status,
            200);

  // What the chooser signed signs in, as the account it names.
  const JsonReply in = signIn(server, "google", good);
  ASSERT_EQ(in.status, 200) << boost::json::serialize(in.body);
  const std::string access(in.data().at("accessToken").as_string());
  EXPECT_EQ(server.call("GET", "/user/profile", "", access).data().at("user").at("email").as_string(),
            "demo.parent@example.com");
}

TEST(BackendSocialSignIn, WithoutAKeyNoIdentityIsTaken) {
  BackendProcess server;
  server.setClock("2025-03-10T10:00:00Z");
  const IdentityKey key = *identityKeyFromHex(newIdentityKeyHex());
  EXPECT_EQ(signIn(server, "google", signIdentity({.provider = "google", .email = "ada@example.com"}, key, kServerNow)).status,
            401);
  EXPECT_EQ(signIn(server, "google", "standin:google:ada@example.com").status, 401);
}

}  // namespace
}  // namespace backend_social_sign_in_test
}  // namespace plannora::testing
