#pragma once
// A mini app around the dashboard for screen tests: the dashboard's state holder over scripted
// use cases (answers given by the test, one by one), the app-wide notifiers, a fake assistant,
// and a router with "/home-screen" and named stubs for the pages the dashboard opens.
//
// The clock stands at Tuesday 10 March 2026, 09:00 in Berlin.
//
//   DashboardScreenApp app;
//   app.show();
//   app.answerScreenLoad(dayOf({classAt(...)}));
//
// Threading: the test's thread is the UI loop.
#include <memory>
#include <string>
#include <vector>

#include "lib/app/navigator_registration_testing.h"
#include "lib/features/chat/services/chat_repository.h"
#include "lib/features/home/home_page_cubit.h"
#include "lib/features/home/home_page_cubit_testing.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

// An assistant whose replies and acceptances the test scripts.
class ScriptedChatRepository final : public IChatRepository {
 public:
  std::vector<boost::json::object> sent;
  std::vector<SuggestedAction> executed;
  Result<ChatResponse> reply = ChatResponse{};
  Result<void> acceptance;
  // When set, sends wait for it.
  std::shared_ptr<OneShot<bool>> holdSends;

  Task<Result<ConversationHistory>> getConversation() override;
  Task<Result<std::vector<ConversationSummary>>> listConversations() override;
  Task<Result<ConversationHistory>> getConversationById(std::string id) override;
  Task<Result<void>> deleteConversation(std::string id) override;
  // Records the body the data source would post.
  Task<Result<ChatResponse>> sendMessage(std::string message, std::optional<std::string> conversationId,
                                         std::optional<boost::json::object> extraBody,
                                         std::optional<CancelToken> cancelToken, std::string mode) override;
  Task<Result<void>> executeAcceptedAction(SuggestedAction action) override;
};

// A reply proposing one "create_study_task" with this payload.
ChatResponse studyTaskReply(boost::json::object payload);

struct DashboardScreenApp {
  ZonePin zone{"Europe/Berlin"};
  ScopedNavigatorService navigation;
  ui::WidgetTester tester{ui::Size{393, 852}, DateTime::local(2026, 3, 10, 9, 0).microsecondsSinceEpoch()};
  DeviceStores stores;
  std::shared_ptr<ScriptedUseCase<HomeScreenResponseModel, HomePageApiParams>> dashboard =
      std::make_shared<ScriptedUseCase<HomeScreenResponseModel, HomePageApiParams>>();
  std::shared_ptr<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>> calendar =
      std::make_shared<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>>();
  std::shared_ptr<ScriptedUseCase<bool, std::string>> complete = std::make_shared<ScriptedUseCase<bool, std::string>>();
  std::shared_ptr<ScriptedUseCase<bool, std::string>> incomplete = std::make_shared<ScriptedUseCase<bool, std::string>>();
  std::shared_ptr<ScriptedUseCase<std::string, NoParams>> accessToken =
      std::make_shared<ScriptedUseCase<std::string, NoParams>>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<PersonalizedSettingsNotifier> personalised = std::make_shared<PersonalizedSettingsNotifier>();
  std::shared_ptr<HomeFilterNotifier> filter = std::make_shared<HomeFilterNotifier>();
  std::shared_ptr<UserDataModelNotifier> user = std::make_shared<UserDataModelNotifier>();
  std::shared_ptr<CreateFlowOriginNotifier> createOrigin = std::make_shared<CreateFlowOriginNotifier>();
  std::shared_ptr<PendingQuickCaptureTitleNotifier> pendingTitle = std::make_shared<PendingQuickCaptureTitleNotifier>();
  std::shared_ptr<ScriptedChatRepository> chat = std::make_shared<ScriptedChatRepository>();
  std::shared_ptr<RecordingWidgetBridge> bridge = std::make_shared<RecordingWidgetBridge>();
  std::shared_ptr<HomePageCubit> cubit;
  std::shared_ptr<ui::GoRouter> router;

  // The tap targets of the tab-bar stand-in (see inTabShell).
  int tabBarTaps = 0;

  // inTabShell: the dashboard sits in a tab's own navigator under a shell that floats a
  // 96-pixel tab bar (taps counted in tabBarTaps) over the tab, as the app's shell does.
  explicit DashboardScreenApp(bool inTabShell = false);
  ~DashboardScreenApp();
  void show(bool dark = false);
  // Runs what is ready and a second of frames (the loading shimmer animates for ever, so the
  // screen never settles while it shows).
  void settle();

  // The loads the screen made (they carry a cancellation handle), in order.
  std::vector<std::size_t> screenLoads() const;
  // Answers the newest unanswered screen load, then settles.
  void answerScreenLoad(Result<HomeScreenResponseModel> answer);
  // Answers every unanswered call that is not a screen load (widget day, week ahead) with
  // `day` and `week`, then settles.
  void answerSideLoads(const HomeScreenResponseModel& day, const CalendarEventsDataModel& week);
};

}  // namespace plannora::testing
