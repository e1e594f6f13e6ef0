#pragma once
// APIPaths: the one catalogue of the backend's endpoints. Fixed endpoints are static members
// built once on first use; endpoints with identifiers are builders that return a new APIModel
// each call. Several members share a path (the five "add" members name "/user-schedule"); the
// caller's method tells them apart.
//
// Every identifier a builder puts into a path is percent-encoded as exactly one segment, so an
// id of "a/b" or "../x" cannot reach another endpoint (the empty id stays empty: userSubject("")
// names the collection "/user-subject/").
//
// Threading: any (the statics are initialised thread-safely).
#include <string_view>

#include "lib/network/api_model.h"

namespace plannora {

struct APIPaths {
  static const APIModel& login();  // "/auth/login"
  // "register" is a C++ keyword, hence the longer name.
  static const APIModel& registerUser();  // "/auth/signup"
  static const APIModel& guestSession();  // "/guest/session"
  static const APIModel& guestSignup();  // "/guest/signup"
  static const APIModel& refreshTokenAPI();  // "/auth/refresh-token"
  static const APIModel& logoutAPI();  // "/auth/logout"
  static const APIModel& verifyEmailOTP();  // "/auth/verify-otp/email"
  static const APIModel& resendVerificationEmail();  // "/auth/resend/verification"
  static const APIModel& forgotPasswordSendResetLink();  // "/auth/forget-password-link"
  static const APIModel& resetPasswordVerifyOtp();  // "/auth/verify-otp/reset-password"
  static const APIModel& forgetPassword();  // "/auth/forget-password"
  static const APIModel& changePassword();  // "/auth/reset-password"
  static const APIModel& changeEmail();  // "/auth/update-email"
  static const APIModel& changeEmailVerifyOtp();  // "/auth/verify-otp/change-email"
  static const APIModel& deleteUserAccountAPI();  // "/auth/delete-user"
  static const APIModel& getProfileInfo();  // "/user/profile"
  static const APIModel& updateProfileInfo();  // "/user/update-profile"
  static const APIModel& fcmTokenUpdate();  // "/user/update-fcm"
  static const APIModel& clearAccountData();  // "/user/user-data"
  static const APIModel& uploadPicture();  // "/upload-file"
  static const APIModel& settingAPI();  // "/setting"
  static const APIModel& reminderNotificationAPI();  // "/notification-setting"
  static const APIModel& getHomePage();  // "/user-calendar/dashboard"
  static const APIModel& getActivities();  // "/user-calendar/activities"
  static const APIModel& calendar();  // "/user-calendar/calendar"
  static const APIModel& completeAll();  // "/user-calendar/complete-all"
  static const APIModel& globalSearch();  // "/full-text-search"
  static const APIModel& addNewClass();  // "/user-schedule"
  static const APIModel& addNewTasks();  // "/user-schedule"
  static const APIModel& addNewExams();  // "/user-schedule"
  static const APIModel& addNewHoliday();  // "/user-schedule"
  static const APIModel& addNewXtra();  // "/user-schedule"
  static const APIModel& academicYear();  // "/academic-year"
  static const APIModel& userSubjectUsage();  // "/user-subject/usage"
  static const APIModel& iCal();  // "/ical"
  static const APIModel& iCalCalendar();  // "/ical/calender"
  static const APIModel& extractSchedule();  // "/extract-schedule"
  static const APIModel& extractScheduleV2();  // "/v2/extract-schedule"
  static const APIModel& buildMyWeek();  // "/extract-schedule/build-my-week"
  static const APIModel& uploadCSV();  // "/zip-scheduler"
  static const APIModel& exportPdf();  // "/exports"
  static const APIModel& chatConversation();  // "/chat/conversation"
  static const APIModel& chatMessages();  // "/chat/message"
  static const APIModel& getChildren();  // "/parent/children"
  static const APIModel& getDashboard();  // "/parent/dashboard"
  static const APIModel& getParentSchedule();  // "/parent/schedule"
  static const APIModel& getParentFollowUps();  // "/parent/follow-ups"
  static const APIModel& getFollowUpCount();  // "/parent/follow-up/count"
  static const APIModel& setFollowUp();  // "/parent/follow-up"
  static const APIModel& inviteChild();  // "/revenue-cat/invite-child"
  static const APIModel& verifyChildOtp();  // "/revenue-cat/verify-invite-child"
  static const APIModel& parentConnectJoinCode();  // "/v2/parent-connect/join-codes"
  static const APIModel& parentConnectInvitations();  // "/v2/parent-connect/invitations"
  static const APIModel& parentConnectSendInvitation();  // "/v2/parent-connect/invitations"
  static const APIModel& parentConnectParents();  // "/v2/parent-connect/parents"
  static const APIModel& parentConnectIncomingInvitations();  // "/v2/parent-connect/invitations/incoming"
  static const APIModel& parentConnectResolve();  // "/v2/parent-connect/resolve"
  static const APIModel& parentConnectAccept();  // "/v2/parent-connect/accept"
  static const APIModel& parentConnectDecline();  // "/v2/parent-connect/decline"
  // "/getAudioList", answered from the packaged "assets/mock_json/getAudioList.json".
  static const APIModel& getAudioList();

  static APIModel userSubject(std::string_view id);
  static APIModel parentSubject(std::string_view childId);
  static APIModel getUpdateDeleteAcademicYear(std::string_view id);
  static APIModel getUpdateDeleteTerm(std::string_view yearId, std::string_view termId);
  static APIModel parentChildAcademicYear(std::string_view childId);
  static APIModel parentChildSetting(std::string_view childId);
  static APIModel updateSchedule(std::string_view id);
  static APIModel updateAllSchedule(std::string_view id);
  static APIModel completeTask(std::string_view id);
  static APIModel incompleteTask(std::string_view id);
  static APIModel createSubtask(std::string_view id);
  static APIModel updateDeleteICal(std::string_view id);
  static APIModel updateParentMetadata(std::string_view id);
  static APIModel deleteChild(std::string_view childId);
  static APIModel parentConnectJoinCodeStatus(std::string_view id);
  static APIModel parentConnectResendInvitation(std::string_view id);
  static APIModel parentConnectRevokeInvitation(std::string_view id);
  static APIModel parentConnectRemoveParent(std::string_view id);
};

}  // namespace plannora
