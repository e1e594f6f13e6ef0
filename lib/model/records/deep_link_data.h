#pragma once
// DeepLinkData: a link that opened the app (a web link, the app's own "pnrprod" scheme, or a
// home-screen widget's button), reduced to its kind, token and id; and parseDeepLinkUri, which
// reads the three link forms:
//
//   pnrprod://open?type=password_reset&token=abc     custom scheme: the query
//   https://plannora.app/#/?type=pomodoro_timer      widgets: the query inside the fragment
//   https://plannora.app/verify_email?token=abc      web: the path is the type (a query
//                                                    "type" overrides it)
//
// A link that cannot be read (bad syntax, broken percent-encoding) is the empty link: it
// matches no kind and every handler ignores it. Parsing never throws.
//
// Tokens in links are secrets (password reset, e-mail verification, parent invitations):
// describe() masks them, so a link can be logged.
//
// Lifetime: plain values. Threading: any.
#include <map>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "lib/model/enums/enum_table.h"

namespace plannora {

enum class DeepLinkTypes {
  signUpParent,
  passwordReset,
  verifyEmail,
  dueTasksAddTask,
  dueTasksSeeAll,
  currentClassTodaySchedule,
  currentClassDetail,
  pomodoroTimer,
  parentConnectCode,
  parentConnectInvite,
  none,
};

template <>
struct EnumTraits<DeepLinkTypes> {
  using E = DeepLinkTypes;
  static constexpr std::array<EnumEntry<E>, 11> entries{{
      {E::signUpParent, "signUpParent", "parents"},
      {E::passwordReset, "passwordReset", "password_reset"},
      {E::verifyEmail, "verifyEmail", "verify_email"},
      {E::dueTasksAddTask, "dueTasksAddTask", "due_task_add_task"},
      {E::dueTasksSeeAll, "dueTasksSeeAll", "due_task_see_all"},
      {E::currentClassTodaySchedule, "currentClassTodaySchedule", "current_class_today_schedule"},
      {E::currentClassDetail, "currentClassDetail", "current_class_detail"},
      {E::pomodoroTimer, "pomodoroTimer", "pomodoro_timer"},
      {E::parentConnectCode, "parentConnectCode", "parent_connect_code"},
      {E::parentConnectInvite, "parentConnectInvite", "parent_connect_invite"},
      {E::none, "none", ""},
  }};
};

// The kind whose wire value equals `text` exactly (case-sensitive); anything else is none.
DeepLinkTypes DeepLinkTypesFromString(std::string_view text);

// The app's custom URL scheme.
enum class DeepLinkCustomSchemes { pnrProd };
// "pnrprod".
std::string_view customSchemeName(DeepLinkCustomSchemes scheme);

struct DeepLinkData {
  DeepLinkTypes type = DeepLinkTypes::none;
  std::string token;
  std::string id;

  // Reads "type", "token" and "id" as texts (absent or not a text: empty).
  static DeepLinkData fromJson(const boost::json::object& json);
  static DeepLinkData fromParameters(const std::map<std::string, std::string>& parameters);
  // The empty link: type none, empty texts.
  static const DeepLinkData empty;

  bool isEmpty() const { return *this == DeepLinkData{}; }
  // "DeepLinkData(type: password_reset, token: ***, id: )": the token is masked when present.
  std::string describe() const;
  bool operator==(const DeepLinkData&) const = default;
};

DeepLinkData parseDeepLinkUri(std::string_view uri);

}  // namespace plannora
