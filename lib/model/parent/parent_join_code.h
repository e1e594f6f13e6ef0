#pragma once
// How a parent links a student: the join code the parent shows (ParentJoinCode), the answer
// to polling it (ParentJoinCodeStatus), and a pending e-mail invitation (ParentInvitation).
//
// A join code's expiry is kept on the device's clock: localExpiresAt = device now + (expires_at
// - server_time) when read from the server, so a device clock that is off does not shorten or
// stretch the code's life. Stored and read back, it keeps that local expiry.
//
// Lifetime: plain values. Threading: any (the reader reads clock()).
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/model/enums/user_types.h"
#include "lib/model/parent/children.h"
#include "platform/core/date_time.h"
#include "platform/core/duration.h"

namespace plannora {

struct ParentInvitation {
  std::string id;
  std::string email;
  std::string name;
  std::string status;
  DateTime expiresAt;  // required
  int resendAvailableInSeconds = 0;
  DateTime createdAt;  // required

  static ParentInvitation fromJson(const boost::json::value& json);
  bool operator==(const ParentInvitation&) const = default;
};

struct ParentJoinCode {
  std::string id;
  std::string code;
  std::string displayCode;
  std::string joinUrl;
  std::string qrPayload;
  std::string status;
  DateTime expiresAt;  // required
  int refreshBufferSeconds = 30;
  DateTime localExpiresAt;

  static ParentJoinCode fromJson(const boost::json::value& json);
  // The stored form (no "server_time").
  boost::json::object toJson() const;

  // localExpiresAt - now (negative once expired).
  Duration remaining(const DateTime& now) const;
  // remaining - the refresh buffer; a stored code is reused only while this is above zero.
  Duration timeUntilRefresh(const DateTime& now) const;

  bool operator==(const ParentJoinCode& o) const {
    return id == o.id && code == o.code && status == o.status && expiresAt == o.expiresAt &&
           localExpiresAt == o.localExpiresAt;
  }
};

struct ParentJoinCodeStatus {
  std::string id;
  ParentJoinCodeStage stage = ParentJoinCodeStage::waitingForScan;
  std::string scannedFirstName;
  std::string scannedName;
  std::optional<Children> connectedChild;

  static ParentJoinCodeStatus fromJson(const boost::json::value& json);
  bool operator==(const ParentJoinCodeStatus&) const = default;
};

}  // namespace plannora
