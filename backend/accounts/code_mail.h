#pragma once
// mailCodeAndLink: a mailed 4-digit code with a link that does the same in one tap. The link
// carries a token of its own, never the address: the token alone finds the account
// ("verify_email", "password_reset" links). Every mail of a code that has a link goes through
// here, so no path sends the code alone.
#include <string>

namespace plannora {

struct BackendServices;

void mailCodeAndLink(BackendServices& s, const std::string& to, const std::string& subject, const std::string& purpose,
                     const std::string& linkType, const std::string& userId);

}  // namespace plannora
