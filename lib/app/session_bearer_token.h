#pragma once
// sessionBearerToken: the bearer token of the App's session as its keychain in `dataDir` holds
// it: the user's access token, else the guest's; "" when signed out or the keychain cannot be
// read. The host uses it to fetch the backend's pictures for the page, so the page never holds
// a token, and it stays outside the App's storage layout.
//
// Threading: any thread; it opens the keychain file for each call.
//
//   std::string token = sessionBearerToken("/home/me/.plannora-data");
#include <filesystem>
#include <string>

namespace plannora {

std::string sessionBearerToken(const std::filesystem::path& dataDir);

}  // namespace plannora
