/*
 * Turns one answer from the page into a SocialAccount. signIn() opens a "sign-in" prompt, waits,
 * checks the address with chosenEmail(), places the name in the fields the provider uses, and
 * signs the outcome if a key is held. The order matters, because the signed assertion repeats the
 * cleaned e-mail and the names as already split.
 */
#include "host/page_social_sign_in.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace plannora::host {

namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A missing key and a value that is not a string both read as "", so {"email": 42} ends up as no
// address instead of throwing.
std::string text(const boost::json::object& answer, std::string_view key) {
  const boost::json::value* v = answer.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

}  // namespace

std::optional<std::string> chosenEmail(std::string_view typed) {
  std::string email = trimmed(typed);
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  std::ranges::transform(email, email.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (email.empty() || email.size() > 254) return std::nullopt;
  // A colon once ended the address inside a token; none is taken still.
  if (std::ranges::any_of(email, [](unsigned char c) { return std::isspace(c) || std::iscntrl(c) || c == ':'; }))
    return std::nullopt;
  const auto at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return std::nullopt;
  // The search starts at the "@", so a dot in the part before it does not count. For "a@.co" the
  // "@" is at 1 and the dot at 2, right after it, so it is refused; in "a@b." the dot is the last
  // character, refused too.
  const auto dot = email.find('.', at);
  if (dot == std::string::npos || dot == at + 1 || dot + 1 == email.size()) return std::nullopt;
  return email;
}

// The chooser needs no client ids: any account typed at the page is accepted.
void PageSocialSignIn::initializeGoogle(std::string, std::string) {}

Task<void> PageSocialSignIn::signOutGoogle() { co_return; }

Task<SocialSignInResult> PageSocialSignIn::signIn(SocialProvider provider) {
  boost::json::object details{{"provider", providerName(provider)}};
  boost::json::object answer = co_await prompts_.ask("sign-in", std::move(details));
  const std::optional<std::string> email = chosenEmail(text(answer, "email"));
  // "cancelled" wins even when the answer also carries a usable address.
  if (!email || answer.contains("cancelled"))
    co_return std::unexpected(SocialSignInError{SocialSignInError::canceled, "canceled"});
  const std::string name = trimmed(text(answer, "name"));
  SocialAccount account{.email = *email};
  if (provider == SocialProvider::google) {
    if (!name.empty()) account.displayName = name;
  } else if (!name.empty()) {
    // Splits at the first blank: "Kim  de Vries" gives "Kim", and trimming drops the second blank
    // to leave "de Vries". With no blank, substr(0, npos) takes the whole name and the family name
    // stays unset.
    const auto blank = name.find(' ');
    account.givenName = name.substr(0, blank);
    if (blank != std::string::npos) account.familyName = trimmed(name.substr(blank + 1));
  }
  if (key_) {
    // Signed by the wall clock, not the App's (which the test hooks move): the backend checks
    // the assertion's few minutes against its own time.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    account.identityToken = signIdentity({.provider = providerName(provider),
                                          .email = *email,
                                          .name = account.displayName.value_or(""),
                                          .givenName = account.givenName.value_or(""),
                                          .familyName = account.familyName.value_or("")},
                                         *key_, now.count());
  }
  co_return account;
}

}  // namespace plannora::host
