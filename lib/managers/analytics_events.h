#pragma once
// AnalyticsEvents: the catalogue of product-analytics events, so every screen reports the same
// event the same way. Each builder returns an AnalyticsModel whose properties start with the
// event's "description" (one fixed sentence) and end with "timestamp" (local ISO-8601 without
// offset, at building); between them come the event's own properties in the catalogue's order.
// Constants are sent whatever the caller knows; arguments with defaults may be left out.
// Names and keys are the interface towards the analytics services: never rename them.
//
// No builder sends an e-mail address: "parent_email_verified" carries none (the address is the
// account's, not a product fact), and free texts pass through redactPersonalData().
//
// Threading: pure functions (they read the clock for the timestamp).
//
// Example:
//   auto event = AnalyticsEvents::errorLog("Server down", "login", 500);
//   analytics->logAppEvent(event.name, event.properties);
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "lib/model/enums/pomodoro_mode.h"

namespace plannora {

struct AnalyticsModel {
  std::string name;
  boost::json::object properties;
};

// Replaces every e-mail address inside `text` with "[email]".
std::string redactPersonalData(std::string text);

class AnalyticsEvents {
 public:
  // The "reason" of "auth_failed" from an error text (wrong_password, email_in_use,
  // sso_cancelled, network, else the text as it came, without any e-mail address).
  static std::string mapAuthFailureReason(const std::string& error);
  // The description of a catalogue event; empty for a name the catalogue does not hold.
  static std::string descriptionOf(const std::string& name);

  static AnalyticsModel errorLog(std::string errorMessage, std::optional<std::string> featureName = {},
                                 std::optional<int> httpStatus = {}, std::optional<std::string> screenName = {});
  static AnalyticsModel screenExit(std::string exitMethod, std::string screenName);
  static AnalyticsModel acquisitionLanding(std::string source, std::string medium, std::string campaign,
                                           std::string landingPath);

  // Onboarding.
  static AnalyticsModel roleSelected(std::string role);
  static AnalyticsModel userTypeSelected(std::string userType);
  static AnalyticsModel valuePropViewed();
  static AnalyticsModel methodScreenViewed();
  static AnalyticsModel methodSelected(std::string method);
  static AnalyticsModel captureStarted(std::string captureType);
  static AnalyticsModel cameraPermissionResult(bool granted);
  static AnalyticsModel captureSubmitted(std::string captureType, std::string fileType, int fileSizeKb,
                                         std::string source);
  static AnalyticsModel scanParseStarted();
  static AnalyticsModel scanParsed(int classesFound, int parseMs);
  static AnalyticsModel scanFailed(std::string reason);
  static AnalyticsModel scanRecoveryShown();
  static AnalyticsModel classesConfirmed(int count, int editedCount, int addedCount);
  static AnalyticsModel classEdited(std::string className);
  static AnalyticsModel settingsEdited(std::string field);
  static AnalyticsModel settingsConfirmed(std::string changedFields);
  static AnalyticsModel weekBuilt(int classes);
  static AnalyticsModel notifyPromptViewed();
  static AnalyticsModel notifyOptInChoice(std::string choice);
  static AnalyticsModel pushPermissionResult(std::string result);
  static AnalyticsModel onboardingSkipped(std::string fromStep, std::string reason, std::string userChoice);
  static AnalyticsModel skipPopupShown();
  static AnalyticsModel skipPopupChoice(std::string choice);
  static AnalyticsModel authFailed(std::string reason);
  static AnalyticsModel signedIn(std::string method);
  struct AccountCreated {
    std::string method;
    std::string path;
    int stepIndex = 0;
    int timeToCreateSec = 0;
  };
  static AnalyticsModel accountCreated(const AccountCreated& args);
  static AnalyticsModel emailVerified();
  static AnalyticsModel onboardingCompleted(std::string path, int totalDurationSec, int stepCount);
  static AnalyticsModel attributionAnswered(std::string source);
  static AnalyticsModel manualEntryStarted();
  static AnalyticsModel manualClassAdded(int classIndex = 0);

  // Account.
  static AnalyticsModel userLogIn(std::string loginMethod);
  static AnalyticsModel userLogOut();
  static AnalyticsModel signupFormSubmit();
  static AnalyticsModel signupSuccess();
  static AnalyticsModel oauthSignupFailure(std::string oauthProvider = "", std::string errorMessage = "");
  static AnalyticsModel forgotPasswordView();
  static AnalyticsModel forgotPasswordSubmit();
  static AnalyticsModel forgotPasswordFailure(std::string errorMessage);
  static AnalyticsModel accountDeletion();
  static AnalyticsModel parentEmailVerified();
  static AnalyticsModel parentSocialSignupSuccess(std::string provider);

  // Planner entries and tools.
  static AnalyticsModel firstClassAdded(std::string className, std::string subject, std::string classSchedule);
  static AnalyticsModel firstTaskAdded(std::string taskName, std::string subject, std::string dueDate = "");
  static AnalyticsModel examAdded(std::string examName, std::string subject, std::string examDate = "");
  static AnalyticsModel holidayAdded(std::string holidayName);
  static AnalyticsModel subjectAdded(std::string subjectName);
  static AnalyticsModel xtraFeatureUsed(std::string featureName, std::string interactionType,
                                        std::string interactionValue);
  static AnalyticsModel holidayPersonalizeButton();
  static AnalyticsModel pomodoroTimerStarted(std::string duration, std::string breakIntervals);
  static AnalyticsModel pomodoroTimerCompleted(std::string duration, std::string taskId);
  static AnalyticsModel calendarBannerView();
  static AnalyticsModel calendarSyncConnect(std::string target);
  static AnalyticsModel discoveryPromptView();
  static AnalyticsModel discoveryPromptCta();
  static AnalyticsModel discoveryPromptDismiss();

  // Parent portal.
  static AnalyticsModel parentSignupStarted();
  static AnalyticsModel parentPortalEntered();
  static AnalyticsModel parentTabSwitched(std::string tabName, int tabIndex);
  static AnalyticsModel inviteEntryView(std::string source);
  static AnalyticsModel inviteEntryChoice(std::string choice);
  static AnalyticsModel parentInviteFlowStarted();
  static AnalyticsModel parentInviteAbandoned();
  static AnalyticsModel parentInviteError(std::string errorType, std::string errorMessage,
                                          std::optional<int> httpStatus = {});
  static AnalyticsModel fcLinkFormOpened();
  static AnalyticsModel fcInviteResent();
  static AnalyticsModel fcViewCalendarTapped();
  static AnalyticsModel fcChildRemoved();
  static AnalyticsModel parentRemoveStudentSuccess();
  static AnalyticsModel parentStudentConnected();
  static AnalyticsModel studentInviteOtpViewed();
  static AnalyticsModel studentInviteAccepted();
  static AnalyticsModel fcScheduleViewed();
  static AnalyticsModel fcFollowUpsViewed();
  static AnalyticsModel parentTaskCreated();
  static AnalyticsModel parentEventCreated();
  static AnalyticsModel parentClassCreated();

  // The "screen_view" events of the welcome wizard.
  static AnalyticsModel onboardingNameView(int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingStudyView(int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingGoalsView(std::string studentType, int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingScheduleFixedWeeklyView(const std::vector<std::string>& goals,
                                                          int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingScheduleWeeklyView(const std::vector<std::string>& goals,
                                                     int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingScheduleDailyRotationView(const std::vector<std::string>& goals,
                                                            int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingProcessingView(int classesConfigured, int timeOnPreviousScreenSeconds);
  static AnalyticsModel onboardingSuccessView(int totalClassesAdded, int totalOnboardingTimeSeconds);
  static AnalyticsModel onboardingAddClassesMenuView(int timeOnPreviousScreenSeconds);

  // Every builder with sample arguments (the tests scan what each one sends).
  static std::vector<AnalyticsModel> samples();
};

// The typed subject events, logged through IAnalyticsService::logEvent; they carry neither
// "description" nor "timestamp".
class AnalyticsEvent {
 public:
  virtual ~AnalyticsEvent() = default;
  virtual std::string name() const = 0;
  virtual boost::json::object properties() const { return {}; }
};

class SubjectCreatedEvent final : public AnalyticsEvent {
 public:
  explicit SubjectCreatedEvent(std::optional<SubjectCreatedSource> source = {}) : source_(source) {}
  std::string name() const override { return "subject_created"; }
  boost::json::object properties() const override;

 private:
  std::optional<SubjectCreatedSource> source_;
};

class SubjectUpdatedEvent final : public AnalyticsEvent {
 public:
  std::string name() const override { return "subject_updated"; }
};

class SubjectSaveBlockedEvent final : public AnalyticsEvent {
 public:
  explicit SubjectSaveBlockedEvent(SubjectSaveBlockedReason reason) : reason_(reason) {}
  std::string name() const override { return "subject_save_blocked"; }
  boost::json::object properties() const override { return {{"reason", std::string(wireString(reason_))}}; }

 private:
  SubjectSaveBlockedReason reason_;
};

class SubjectDeletedEvent final : public AnalyticsEvent {
 public:
  std::string name() const override { return "subject_deleted"; }
};

class SubjectsViewEvent final : public AnalyticsEvent {
 public:
  std::string name() const override { return "subjects_view"; }
};

}  // namespace plannora
