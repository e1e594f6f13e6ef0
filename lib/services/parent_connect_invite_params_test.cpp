// The pending family-connect invitation: kept in the keychain (a code or a token connects
// whoever holds it), taken once, and dropped when it cannot be read or names nothing.
#include "lib/services/parent_connect_invite_params.h"

#include <gtest/gtest.h>

#include "lib/services/storage_keys.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace parent_connect_invite_params_test {
namespace {

// Runs the service on real store files in a temporary directory. Members are built in declaration
// order and destroyed in reverse, so `dir` must stay first: the later initializers ask it for
// paths.
struct Stores {
  TempDataDir dir;
  std::shared_ptr<PreferencesStore> prefs = std::move(*PreferencesStore::open(dir.dataDir().preferencesFile()));
  std::shared_ptr<KeychainStore> keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
  SharedPreferenceServiceImpl service{prefs, keychain, std::make_shared<AppCacheManager>(),
                                      *ResponseCacheStore::open(dir.path() / "tmp" / "cache.sqlite")};
};

TEST(PendingParentInvite, KeptInTheKeychainAndTakenOnce) {
  Stores s;
  ParentConnectInviteParams{.invitationToken = "secret-token"}.saveAsPending(s.service);
  EXPECT_FALSE(s.prefs->getString(storage_keys::kPendingParentInvite).has_value()) << "not among the plain preferences";
  // The `*` unwraps the read's result; the optional inside it would be empty if nothing were
  // stored.
  EXPECT_EQ(*s.keychain->read(storage_keys::kPendingParentInvite),
            std::optional<std::string>(R"({"invitation_token":"secret-token"})"));
  EXPECT_EQ(ParentConnectInviteParams::takePending(s.service), (ParentConnectInviteParams{.invitationToken = "secret-token"}));
  EXPECT_EQ(ParentConnectInviteParams::takePending(s.service), std::nullopt);
}

TEST(PendingParentInvite, AStoredTextThatNamesNothingIsDropped) {
  // These stop at different checks: "{}" and the empty code parse but leave all three fields
  // empty, "not json" fails to parse, "[1]" is no object, and "" counts as none before any
  // clearing.
  for (const char* stored : {"{}", "not json", "[1]", R"({"code":""})", ""}) {
    SCOPED_TRACE(stored);
    Stores s;
    s.service.setPendingParentInvite(stored);
    EXPECT_EQ(ParentConnectInviteParams::takePending(s.service), std::nullopt);
    // Tested by size because takePending leaves a stored "" in place; a removed entry and an empty
    // one both pass.
    EXPECT_FALSE(s.service.getPendingParentInvite().value_or("").size()) << "removed, not left to fail again";
  }
}

TEST(PendingParentInvite, ALockedKeychainLosesTheLinkWithoutFailing) {
  Stores s;
  // The take also runs while the keychain is locked, so both calls must swallow the store's error.
  s.keychain->setProtectedDataAvailable(false);
  ParentConnectInviteParams{.code = "K7Q2XP"}.saveAsPending(s.service);
  EXPECT_EQ(ParentConnectInviteParams::takePending(s.service), std::nullopt);
  s.keychain->setProtectedDataAvailable(true);
}

}  // namespace
}  // namespace parent_connect_invite_params_test
}  // namespace plannora
