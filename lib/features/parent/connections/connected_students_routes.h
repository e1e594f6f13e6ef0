/*
 * Names the connection screens' paths as compile-time constants, inline so that every source file
 * including them shares one definition.
 */
#pragma once
// The paths the parent's connection screens open.
#include <string_view>

namespace plannora {

inline constexpr std::string_view kConnectedStudentsRoute =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen";
// Repeats kConnectedStudentsRoute in full as its prefix, as kStudentSettingsRoute does; a change
// to the parent path must be made in all three.
inline constexpr std::string_view kInviteEntryRoute =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-entry-screen";
inline constexpr std::string_view kStudentSettingsRoute =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-student-settings-screen";
// From here on the paths have a single segment and do not sit under the profile screen.
inline constexpr std::string_view kInviteQrRoute = "/parent-signup-invite-qr-screen";
inline constexpr std::string_view kInviteEmailRoute = "/parent-signup-invite-email-screen";
inline constexpr std::string_view kLinkedStepRoute = "/parent-signup-linked-screen";
inline constexpr std::string_view kNotificationsStepRoute = "/parent-signup-notifications-screen";
inline constexpr std::string_view kVerifyChildOtpRoute = "/parent-portal-verify-child-otp";

}  // namespace plannora
