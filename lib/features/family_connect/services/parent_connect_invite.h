#pragma once
// ParentConnectInvite: one parent as the family-connect service reports it to a student: an
// invitation waiting for the student (invitationId set) or a parent already connected
// (connectedAt set). The empty record is what an invitation screen shows before it resolves.
//
//   {"invitation_id": "i1", "connected_at": "2026-03-04T09:00:00Z",
//    "parent": {"id": "p1", "name": "Dana Reyes", "first_name": "Dana", "email_masked": "d***@x.com"}}
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "platform/core/date_time.h"

namespace plannora {

struct ParentConnectInvite {
  std::string invitationId;
  std::string id;  // the parent's id: what a removal names
  std::optional<DateTime> connectedAt;  // local time; none when missing or unreadable
  std::string name;
  std::string firstName;
  std::string emailMasked;

  // A missing or null "parent" reads as an empty one; a value of the wrong kind throws
  // JsonTypeError (the repository turns it into a failure).
  static ParentConnectInvite fromJson(const boost::json::value& json);
  // The first name, or the whole name when there is no first name.
  std::string displayName() const { return firstName.empty() ? name : firstName; }
  bool operator==(const ParentConnectInvite&) const = default;
};

// The letters of an initials circle: the first letter, in capitals, of each of the first two
// words of the trimmed name (words split at runs of white space); "" for a blank name.
// Letters are whole UTF-8 sequences.
std::string connectInitials(std::string_view name);

// Whole calendar days from the connection's local date to today's local date; none without a
// connection time.
std::optional<int> daysSinceConnection(const std::optional<DateTime>& connectedAt, const DateTime& now);

}  // namespace plannora
