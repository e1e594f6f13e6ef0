/*
 * Runs the dashboard page on a real HomePageCubit over scripted fakes, so that a test decides when
 * a held request ends and with what. The constructor wires the cubit, fills the service locator
 * and builds a router in which the other pages are text stubs. A test then calls show and hands
 * out answers to the screen load and the side loads; each answer settles the page before it is
 * checked. The locator outlives the app, so the destructor has to take its entries out again.
 */
#include "lib/features/home/screens/home_page_testing.h"

#include "lib/design/design_testing.h"
#include "lib/features/home/screens/home_page.h"
#include "platform/core/service_locator.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/shell.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora::testing {

using ui::GoRoute;

Task<Result<ConversationHistory>> ScriptedChatRepository::getConversation() { co_return ConversationHistory{}; }
Task<Result<std::vector<ConversationSummary>>> ScriptedChatRepository::listConversations() {
  co_return std::vector<ConversationSummary>{};
}
Task<Result<ConversationHistory>> ScriptedChatRepository::getConversationById(std::string id) {
  co_return ConversationHistory{.conversationId = id};
}
Task<Result<void>> ScriptedChatRepository::deleteConversation(std::string) { co_return Result<void>{}; }

// The body is recorded before any waiting, so a test can check what was sent while the reply is
// still held back. The cancel token is ignored: a cancelled send still ends with the scripted
// reply.
Task<Result<ChatResponse>> ScriptedChatRepository::sendMessage(std::string message,
                                                               std::optional<std::string> conversationId,
                                                               std::optional<boost::json::object> extraBody,
                                                               std::optional<CancelToken>, std::string mode) {
  sent.push_back(chatMessageBody(message, conversationId, extraBody, mode, deviceTimeZoneName()));
  if (holdSends) {
    // The local copy keeps the one-shot alive while this coroutine is suspended, even if the test
    // clears or replaces holdSends meanwhile.
    const std::shared_ptr<OneShot<bool>> hold = holdSends;
    auto waiting = hold->wait();
    co_await std::move(waiting);
  }
  co_return reply;
}

Task<Result<void>> ScriptedChatRepository::executeAcceptedAction(SuggestedAction action) {
  executed.push_back(action);
  co_return acceptance;
}

ChatResponse studyTaskReply(boost::json::object payload) {
  ChatResponse reply;
  reply.conversationId = "c-1";
  reply.assistantMessage = "I'm a rule-based assistant.";
  reply.suggestedActions = {SuggestedAction{.id = "a-1", .type = "create_study_task", .payload = std::move(payload)}};
  return reply;
}

namespace {

ui::GoRouterWidgetBuilder stub(std::string name) {
  return [name](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
    // The pointer cast gives null for a missing extra or one of another type, so only an int shows
    // up: 1 gives "New entry 1", while route arguments leave the bare name.
    const int* page = std::any_cast<int>(&s.extra);
    return ui::Text{.data = page ? name + " " + std::to_string(*page) : name};
  };
}

}  // namespace

DashboardScreenApp::DashboardScreenApp(bool inTabShell) {
  accessToken->immediate = Result<std::string>("signed-in-token");
  cubit = HomePageCubit::create({.getHomePageData = dashboard,
                                 .getCalendarData = calendar,
                                 .settingsDataNotifier = settings,
                                 .refreshNotifyModel = refresh,
                                 .personalizedSettingsNotifier = personalised,
                                 .homeFilterNotifier = filter,
                                 .userDataModelNotifier = user,
                                 .completeTask = complete,
                                 .inCompleteTask = incomplete,
                                 .getAccessToken = accessToken,
                                 .preferences = stores.preferences,
                                 .widgetBridge = bridge});
  sl().registerSingleton<HomePageCubit>(cubit);
  sl().registerSingleton(createOrigin);
  sl().registerSingleton(pendingTitle);
  sl().registerSingleton(refresh);
  // Registered under the interface, because the unregister in the destructor names that type and
  // not the scripted class.
  sl().registerSingleton<IChatRepository>(chat);
  GoRoute home{.path = "/home-screen",
               .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return HomePage{}; },
               .routes = {GoRoute{.path = "search_screen_route", .builder = stub("Search")},
                          GoRoute{.path = "subject-details-screen", .builder = stub("Class details")},
                          GoRoute{.path = "task-details-screen", .builder = stub("Task details")},
                          GoRoute{.path = "exam-details-screen", .builder = stub("Exam details")}}};
  ui::RouteBase dashboardRoute = home;
  if (inTabShell) {
    int* taps = &tabBarTaps;
    dashboardRoute = ui::StatefulShellRoute{
        .builder = [taps](ui::BuildContext&, const ui::GoRouterState&, const ui::StatefulNavigationShell& shell) -> ui::Widget {
          // The bar comes after the shell and so lies on top of it. Opaque hit testing lets the
          // empty box, 96 high, take taps, and the counter tells a test that a tap landed on the
          // bar and not on the page.
          return ui::Stack{.fit = ui::StackFit::expand,
                           .children = {shell,
                                        ui::Positioned{.left = 0,
                                                       .right = 0,
                                                       .bottom = 0,
                                                       .child = ui::GestureDetector{
                                                           .behavior = ui::HitTestBehavior::opaque,
                                                           .onTap = [taps] { ++*taps; },
                                                           .child = ui::SizedBox{.height = 96}}}}};
        },
        .branches = {ui::StatefulShellBranch{.routes = {home}}}};
  }
  router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
      .routes = {dashboardRoute,
                 GoRoute{.path = "/profile-screen", .builder = stub("Profile")},
                 GoRoute{.path = "/add-new-event-screen", .builder = stub("New entry")},
                 GoRoute{.path = "/onboarding-camera-screen", .builder = stub("Scanner")},
                 GoRoute{.path = "/pomodoro-timer-screen", .builder = stub("Focus timer")}},
      .initialLocation = "/home-screen"});
}

// Going to another page first removes the dashboard while its cubit is still open. The cubit is
// closed before the held requests are released, so late results find no page to change; the second
// settle lets the released work finish before the locator entries go.
DashboardScreenApp::~DashboardScreenApp() {
  router->go("/profile-screen");
  settle();
  cubit->close();
  dashboard->releaseAll();
  calendar->releaseAll();
  complete->releaseAll();
  incomplete->releaseAll();
  settle();
  sl().unregister<HomePageCubit>();
  sl().unregister<CreateFlowOriginNotifier>();
  sl().unregister<PendingQuickCaptureTitleNotifier>();
  sl().unregister<RefreshNotifyModel>();
  sl().unregister<IChatRepository>();
}

void DashboardScreenApp::show(bool dark) {
  tester.pumpWidget(themed(dark ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  settle();
}

// Alternates async work and frames, as a finished request may need a frame and that frame may
// start more work. Ten rounds of 100 ms move time on by one second, which running animations and
// toasts see as well.
void DashboardScreenApp::settle() {
  for (int i = 0; i < 10; ++i) {
    tester.runAsync();
    tester.pump(std::chrono::milliseconds(100));
  }
}

// Screen loads are told from side loads by their cancel token alone. The result holds indexes into
// dashboard->calls, oldest first, with answered loads included.
std::vector<std::size_t> DashboardScreenApp::screenLoads() const {
  std::vector<std::size_t> loads;
  for (std::size_t i = 0; i < dashboard->calls.size(); ++i)
    if (dashboard->calls[i].params.cancelToken) loads.push_back(i);
  return loads;
}

void DashboardScreenApp::answerScreenLoad(Result<HomeScreenResponseModel> answer) {
  const auto loads = screenLoads();
  // Searches from the newest load back, so an older one that was overtaken stays open. The answer
  // is moved out and can be given only once, hence the break; with no open load it is dropped.
  for (auto it = loads.rbegin(); it != loads.rend(); ++it) {
    if (!dashboard->calls[*it].answer->isSet()) {
      dashboard->answer(*it, std::move(answer));
      break;
    }
  }
  settle();
}

// Answers the side requests still open and leaves the screen loads alone, so a test can let either
// kind arrive first.
void DashboardScreenApp::answerSideLoads(const HomeScreenResponseModel& day, const CalendarEventsDataModel& week) {
  for (std::size_t i = 0; i < dashboard->calls.size(); ++i)
    if (!dashboard->calls[i].params.cancelToken && !dashboard->calls[i].answer->isSet()) dashboard->answer(i, day);
  for (std::size_t i = 0; i < calendar->calls.size(); ++i)
    if (!calendar->calls[i].answer->isSet()) calendar->answer(i, week);
  settle();
}

}  // namespace plannora::testing
