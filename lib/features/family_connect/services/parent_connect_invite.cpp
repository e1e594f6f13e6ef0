#include "lib/features/family_connect/services/parent_connect_invite.h"

#include <algorithm>
#include <cctype>

#include "lib/model/core/json_fields.h"
#include "platform/core/json.h"

namespace plannora {

ParentConnectInvite ParentConnectInvite::fromJson(const boost::json::value& json) {
  const boost::json::object& o = json::asObject(json);
  const boost::json::object& parent = model::objectOrEmpty(o, "parent");
  std::optional<DateTime> connectedAt;
  if (auto parsed = DateTime::tryParse(model::text(o, "connected_at"))) connectedAt = parsed->toLocal();
  return {.invitationId = model::text(o, "invitation_id"),
          .id = model::text(parent, "id"),
          .connectedAt = connectedAt,
          .name = model::text(parent, "name"),
          .firstName = model::text(parent, "first_name"),
          .emailMasked = model::text(parent, "email_masked")};
}

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The first UTF-8 sequence of `word`, upper-cased when it is an ASCII letter.
std::string firstLetter(std::string_view word) {
  std::size_t length = 1;
  const auto lead = static_cast<unsigned char>(word.front());
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  std::string letter(word.substr(0, std::min(length, word.size())));
  if (letter.size() == 1) letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  return letter;
}

}  // namespace

std::string connectInitials(std::string_view name) {
  std::string out;
  int words = 0;
  std::size_t i = 0;
  while (i < name.size() && words < 2) {
    while (i < name.size() && isBlank(name[i])) ++i;
    if (i == name.size()) break;
    const std::size_t start = i;
    while (i < name.size() && !isBlank(name[i])) ++i;
    out += firstLetter(name.substr(start, i - start));
    ++words;
  }
  return out;
}

std::optional<int> daysSinceConnection(const std::optional<DateTime>& connectedAt, const DateTime& now) {
  if (!connectedAt) return std::nullopt;
  const DateTime then = connectedAt->toLocal();
  const DateTime today = now.toLocal();
  // The two local dates counted as UTC days: a daylight-saving night is 23 or 25 hours long
  // between local midnights, which would make "yesterday" read as today.
  const DateTime from = DateTime::utc(then.year(), then.month(), then.day());
  const DateTime to = DateTime::utc(today.year(), today.month(), today.day());
  return static_cast<int>(to.difference(from).count() / 86'400'000'000LL);
}

}  // namespace plannora
