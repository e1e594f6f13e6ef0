/*
 * Turns each backend call into an APIModel holding the path below the base URL. Fixed endpoints
 * hand out a reference to a function-local constant, while those with identifiers pass each one
 * through seg, join it to literal text and wrap the result with endpoint. The paths also matter to
 * the response cache, whose rules search them for certain substrings, so a renamed path can change
 * what is cached.
 */
#include "lib/network/api_paths.h"

#include <string>

#include "lib/network/path_segment.h"

namespace plannora {

namespace {

// Encodes one identifier for use between slashes. Apply it to each id on its own and never to a
// joined path, since the slashes that separate segments would be encoded too: "a/b" becomes
// "a%2Fb".
std::string seg(std::string_view id) { return encodePathSegment(id); }

// Takes the string by value and moves it, so the text a builder has just concatenated is not
// copied again. The mock fields keep their defaults, so a built endpoint is never a mock.
APIModel endpoint(std::string path) { return APIModel{.path = std::move(path)}; }

}  // namespace

const APIModel& APIPaths::login() {
  // The reference returned stays valid until the statics are destroyed at program exit, so callers
  // may keep it without copying. The same holds for the other fixed endpoints.
  static const APIModel model{.path = "/auth/login"};
  return model;
}
const APIModel& APIPaths::registerUser() {
  static const APIModel model{.path = "/auth/signup"};
  return model;
}
const APIModel& APIPaths::guestSession() {
  static const APIModel model{.path = "/guest/session"};
  return model;
}
const APIModel& APIPaths::guestSignup() {
  static const APIModel model{.path = "/guest/signup"};
  return model;
}
const APIModel& APIPaths::refreshTokenAPI() {
  static const APIModel model{.path = "/auth/refresh-token"};
  return model;
}
const APIModel& APIPaths::logoutAPI() {
  // Because the path contains "/auth/", isCacheablePath refuses it, as it does every other path
  // here under that prefix.
  static const APIModel model{.path = "/auth/logout"};
  return model;
}
const APIModel& APIPaths::verifyEmailOTP() {
  static const APIModel model{.path = "/auth/verify-otp/email"};
  return model;
}
const APIModel& APIPaths::resendVerificationEmail() {
  static const APIModel model{.path = "/auth/resend/verification"};
  return model;
}
const APIModel& APIPaths::forgotPasswordSendResetLink() {
  static const APIModel model{.path = "/auth/forget-password-link"};
  return model;
}
const APIModel& APIPaths::resetPasswordVerifyOtp() {
  static const APIModel model{.path = "/auth/verify-otp/reset-password"};
  return model;
}
const APIModel& APIPaths::forgetPassword() {
  // Differs from the "/auth/forget-password-link" path of forgotPasswordSendResetLink only by the
  // suffix, so take care not to swap the two when editing.
  static const APIModel model{.path = "/auth/forget-password"};
  return model;
}
const APIModel& APIPaths::changePassword() {
  // The method says change but the path says reset; the similar "/auth/verify-otp/reset-password"
  // belongs to resetPasswordVerifyOtp.
  static const APIModel model{.path = "/auth/reset-password"};
  return model;
}
const APIModel& APIPaths::changeEmail() {
  static const APIModel model{.path = "/auth/update-email"};
  return model;
}
const APIModel& APIPaths::changeEmailVerifyOtp() {
  static const APIModel model{.path = "/auth/verify-otp/change-email"};
  return model;
}
const APIModel& APIPaths::deleteUserAccountAPI() {
  static const APIModel model{.path = "/auth/delete-user"};
  return model;
}
const APIModel& APIPaths::getProfileInfo() {
  static const APIModel model{.path = "/user/profile"};
  return model;
}
const APIModel& APIPaths::updateProfileInfo() {
  static const APIModel model{.path = "/user/update-profile"};
  return model;
}
const APIModel& APIPaths::fcmTokenUpdate() {
  static const APIModel model{.path = "/user/update-fcm"};
  return model;
}
const APIModel& APIPaths::clearAccountData() {
  static const APIModel model{.path = "/user/user-data"};
  return model;
}
const APIModel& APIPaths::uploadPicture() {
  static const APIModel model{.path = "/upload-file"};
  return model;
}
const APIModel& APIPaths::settingAPI() {
  static const APIModel model{.path = "/setting"};
  return model;
}
const APIModel& APIPaths::reminderNotificationAPI() {
  static const APIModel model{.path = "/notification-setting"};
  return model;
}
const APIModel& APIPaths::getHomePage() {
  // Shares its prefix with updateSchedule, which puts an id in the place of "dashboard":
  // updateSchedule("dashboard") would give this same path.
  static const APIModel model{.path = "/user-calendar/dashboard"};
  return model;
}
const APIModel& APIPaths::getActivities() {
  static const APIModel model{.path = "/user-calendar/activities"};
  return model;
}
const APIModel& APIPaths::calendar() {
  static const APIModel model{.path = "/user-calendar/calendar"};
  return model;
}
const APIModel& APIPaths::completeAll() {
  // Does not contain "/user-calendar/task-completed/", so the path rule that keeps completeTask
  // out of the response cache does not cover this endpoint; only the request's method and options
  // decide.
  static const APIModel model{.path = "/user-calendar/complete-all"};
  return model;
}
const APIModel& APIPaths::globalSearch() {
  static const APIModel model{.path = "/full-text-search"};
  return model;
}
const APIModel& APIPaths::addNewClass() {
  // The five add members hold separate objects with equal values. They compare equal with ==, so
  // neither the path nor the model can tell which of them a request came from.
  static const APIModel model{.path = "/user-schedule"};
  return model;
}
const APIModel& APIPaths::addNewTasks() {
  static const APIModel model{.path = "/user-schedule"};
  return model;
}
const APIModel& APIPaths::addNewExams() {
  static const APIModel model{.path = "/user-schedule"};
  return model;
}
const APIModel& APIPaths::addNewHoliday() {
  static const APIModel model{.path = "/user-schedule"};
  return model;
}
const APIModel& APIPaths::addNewXtra() {
  static const APIModel model{.path = "/user-schedule"};
  return model;
}
const APIModel& APIPaths::academicYear() {
  // Has no trailing slash, so it is a different path from getUpdateDeleteAcademicYear(""), which
  // gives "/academic-year/".
  static const APIModel model{.path = "/academic-year"};
  return model;
}
const APIModel& APIPaths::userSubjectUsage() {
  // Occupies the place of an id: userSubject("usage") builds the same path.
  static const APIModel model{.path = "/user-subject/usage"};
  return model;
}
const APIModel& APIPaths::iCal() {
  static const APIModel model{.path = "/ical"};
  return model;
}
const APIModel& APIPaths::iCalCalendar() {
  // The spelling "calender" is part of the path sent, and the path test expects exactly this text,
  // so do not correct it here alone.
  static const APIModel model{.path = "/ical/calender"};
  return model;
}
const APIModel& APIPaths::extractSchedule() {
  static const APIModel model{.path = "/extract-schedule"};
  return model;
}
const APIModel& APIPaths::extractScheduleV2() {
  // The version comes first in the path, before the resource, so this is not an extension of the
  // "/extract-schedule" prefix that buildMyWeek uses.
  static const APIModel model{.path = "/v2/extract-schedule"};
  return model;
}
const APIModel& APIPaths::buildMyWeek() {
  static const APIModel model{.path = "/extract-schedule/build-my-week"};
  return model;
}
const APIModel& APIPaths::uploadCSV() {
  static const APIModel model{.path = "/zip-scheduler"};
  return model;
}
const APIModel& APIPaths::exportPdf() {
  static const APIModel model{.path = "/exports"};
  return model;
}
const APIModel& APIPaths::chatConversation() {
  // The response cache looks for this exact text to recognise a GET that deletes a conversation.
  // Change both together, or such a GET could be answered from the cache.
  static const APIModel model{.path = "/chat/conversation"};
  return model;
}
const APIModel& APIPaths::chatMessages() {
  static const APIModel model{.path = "/chat/message"};
  return model;
}
const APIModel& APIPaths::getChildren() {
  static const APIModel model{.path = "/parent/children"};
  return model;
}
const APIModel& APIPaths::getDashboard() {
  static const APIModel model{.path = "/parent/dashboard"};
  return model;
}
const APIModel& APIPaths::getParentSchedule() {
  static const APIModel model{.path = "/parent/schedule"};
  return model;
}
const APIModel& APIPaths::getParentFollowUps() {
  static const APIModel model{.path = "/parent/follow-ups"};
  return model;
}
const APIModel& APIPaths::getFollowUpCount() {
  static const APIModel model{.path = "/parent/follow-up/count"};
  return model;
}
const APIModel& APIPaths::setFollowUp() {
  static const APIModel model{.path = "/parent/follow-up"};
  return model;
}
const APIModel& APIPaths::inviteChild() {
  static const APIModel model{.path = "/revenue-cat/invite-child"};
  return model;
}
const APIModel& APIPaths::verifyChildOtp() {
  static const APIModel model{.path = "/revenue-cat/verify-invite-child"};
  return model;
}
const APIModel& APIPaths::parentConnectJoinCode() {
  static const APIModel model{.path = "/v2/parent-connect/join-codes"};
  return model;
}
const APIModel& APIPaths::parentConnectInvitations() {
  static const APIModel model{.path = "/v2/parent-connect/invitations"};
  return model;
}
const APIModel& APIPaths::parentConnectSendInvitation() {
  // Equal to the parentConnectInvitations path; the request method has to distinguish sending from
  // the other use.
  static const APIModel model{.path = "/v2/parent-connect/invitations"};
  return model;
}
const APIModel& APIPaths::parentConnectParents() {
  static const APIModel model{.path = "/v2/parent-connect/parents"};
  return model;
}
const APIModel& APIPaths::parentConnectIncomingInvitations() {
  // Sits where parentConnectRevokeInvitation puts an id, so "incoming" as an id would name this
  // path.
  static const APIModel model{.path = "/v2/parent-connect/invitations/incoming"};
  return model;
}
const APIModel& APIPaths::parentConnectResolve() {
  static const APIModel model{.path = "/v2/parent-connect/resolve"};
  return model;
}
const APIModel& APIPaths::parentConnectAccept() {
  static const APIModel model{.path = "/v2/parent-connect/accept"};
  return model;
}
const APIModel& APIPaths::parentConnectDecline() {
  static const APIModel model{.path = "/v2/parent-connect/decline"};
  return model;
}
const APIModel& APIPaths::getAudioList() {
  // The only endpoint here with isMock set. The flag and the asset path belong together: the flag
  // marks the endpoint as mocked, and the asset path names the JSON that answers it.
  static const APIModel model{.path = "/getAudioList", .mockAssetPath = "assets/mock_json/getAudioList.json", .isMock = true};
  return model;
}

// The string_view is read during the call and its text copied into the new path, so the id need
// not outlive the call.
APIModel APIPaths::userSubject(std::string_view id) { return endpoint("/user-subject/" + seg(id)); }
APIModel APIPaths::parentSubject(std::string_view childId) { return endpoint("/parent/subject/" + seg(childId)); }
APIModel APIPaths::getUpdateDeleteAcademicYear(std::string_view id) { return endpoint("/academic-year/" + seg(id)); }
// Each id is encoded separately and the slash between them is literal, so the result has exactly
// two segments after the prefix: ("y1", "t2") gives "/academic-year/y1/t2". An empty termId leaves
// "/academic-year/y1/".
APIModel APIPaths::getUpdateDeleteTerm(std::string_view yearId, std::string_view termId) { return endpoint("/academic-year/" + seg(yearId) + "/" + seg(termId)); }
APIModel APIPaths::parentChildAcademicYear(std::string_view childId) { return endpoint("/parent/academic-year/" + seg(childId)); }
APIModel APIPaths::parentChildSetting(std::string_view childId) { return endpoint("/parent/setting/" + seg(childId)); }
// One word separates this from updateAllSchedule below: "/user-calendar/" here, "/user-schedule/"
// there, the latter being the path of the add members followed by an id.
APIModel APIPaths::updateSchedule(std::string_view id) { return endpoint("/user-calendar/" + seg(id)); }
APIModel APIPaths::updateAllSchedule(std::string_view id) { return endpoint("/user-schedule/" + seg(id)); }
// isCacheablePath lists this prefix and that of incompleteTask, trailing slash included, so that
// these calls always reach the server. Keep the list in step with both paths.
APIModel APIPaths::completeTask(std::string_view id) { return endpoint("/user-calendar/task-completed/" + seg(id)); }
APIModel APIPaths::incompleteTask(std::string_view id) { return endpoint("/user-calendar/task-incompleted/" + seg(id)); }
APIModel APIPaths::createSubtask(std::string_view id) { return endpoint("/sub-task/" + seg(id)); }
APIModel APIPaths::updateDeleteICal(std::string_view id) { return endpoint("/ical/" + seg(id)); }
// The id stands in the middle, so an empty one leaves a double slash, "/parent//parent-metadata",
// rather than naming a collection.
APIModel APIPaths::updateParentMetadata(std::string_view id) { return endpoint("/parent/" + seg(id) + "/parent-metadata"); }
APIModel APIPaths::deleteChild(std::string_view childId) { return endpoint("/revenue-cat/child/" + seg(childId)); }
APIModel APIPaths::parentConnectJoinCodeStatus(std::string_view id) { return endpoint("/v2/parent-connect/join-codes/" + seg(id)); }
// Without the "/resend" suffix this would be the path parentConnectRevokeInvitation builds for the
// same id.
APIModel APIPaths::parentConnectResendInvitation(std::string_view id) { return endpoint("/v2/parent-connect/invitations/" + seg(id) + "/resend"); }
APIModel APIPaths::parentConnectRevokeInvitation(std::string_view id) { return endpoint("/v2/parent-connect/invitations/" + seg(id)); }
APIModel APIPaths::parentConnectRemoveParent(std::string_view id) { return endpoint("/v2/parent-connect/parents/" + seg(id)); }

}  // namespace plannora
