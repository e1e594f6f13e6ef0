// GoRouter: the app's one router. It turns locations ("/home-screen/task-details-screen?x=1")
// into stacks of pages on the root navigator and on the tab shells' branch navigators.
//
//   go(location)          shows exactly the pages of the location's route chain; a tab shell on
//                         the way is kept, so the other branches keep their stacks
//   push(location)        adds the location's leaf page on top (on the shell branch it belongs
//                         to while that shell is shown; on the root navigator otherwise, or on
//                         the route's parentNavigatorKey) and waits for its result
//   pushReplacement       replaces the top page of that navigator instead
//   pop(result)           closes the topmost thing: a dialog/sheet/menu first, else the top page
//   popUntil(predicate)   pops until the top page's route is accepted (shells are never asked)
//   goBranch              switches a shell's tab; with initialLocation it resets that branch to
//                         its first page (a re-tap of the current tab)
//
// Redirects (the router's, then each matched route's, outermost first) run on every navigation,
// at most `redirectLimit` times in a row; a loop or too many redirects show the unknown-route
// page with the reason. Extras are std::any; a missing or mistyped extra is the reader's
// fallback to handle.
//
// Lifetime: usually lives for the process; a GoRouterView shows it (navigation before the view
// is mounted is applied when it mounts). Observers and builders are called on the UI loop.
// Threading: UI loop only (navigation is checked in debug builds).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/change_notifier.h"
#include "platform/core/sequence_checker.h"
#include "platform/ui/go_route.h"
#include "platform/ui/route_matcher.h"

namespace plannora::ui {

class GoRouter : public ChangeNotifier {
 public:
  struct Config {
    std::vector<RouteBase> routes;
    std::optional<GlobalKey<NavigatorState>> navigatorKey;
    std::string initialLocation = "/";
    GoRouterRedirect redirect;
    int redirectLimit = 5;
    GoRouterWidgetBuilder errorBuilder;  // the unknown-route page (a plain one when absent)
    std::vector<std::shared_ptr<NavigatorObserver>> observers;  // on the root navigator
  };

  explicit GoRouter(Config config);
  ~GoRouter() override;

  void go(std::string_view location, std::any extra = {});
  void goNamed(std::string_view name, const std::map<std::string, std::string>& pathParameters = {},
               const std::map<std::string, std::string>& queryParameters = {}, std::any extra = {});
  template <class T = std::any>
  Task<std::optional<T>> push(std::string_view location, std::any extra = {}) {
    return awaitResult<T>(pushLocation(location, std::move(extra), false));
  }
  template <class T = std::any>
  Task<std::optional<T>> pushNamed(std::string_view name, const std::map<std::string, std::string>& pathParameters = {},
                                   const std::map<std::string, std::string>& queryParameters = {},
                                   std::any extra = {}) {
    return push<T>(namedLocation(name, pathParameters, queryParameters), std::move(extra));
  }
  template <class T = std::any>
  Task<std::optional<T>> pushReplacement(std::string_view location, std::any extra = {}) {
    return awaitResult<T>(pushLocation(location, std::move(extra), true));
  }
  template <class T = std::any>
  Task<std::optional<T>> pushReplacementNamed(std::string_view name,
                                              const std::map<std::string, std::string>& pathParameters = {},
                                              const std::map<std::string, std::string>& queryParameters = {},
                                              std::any extra = {}) {
    return pushReplacement<T>(namedLocation(name, pathParameters, queryParameters), std::move(extra));
  }
  // Closes the topmost dialog, sheet or menu, else the top page (false when nothing can close).
  bool pop(std::any result = {});
  bool canPop() const;
  void popUntil(const std::function<bool(const GoRouterState&)>& predicate);
  // Switches `shell`'s tab; with initialLocation (or a branch not shown yet) it goes to the
  // branch's first location.
  void goBranch(const StatefulShellRoute& shell, int index, bool initialLocation = false);

  // The location of the top page (path and query), as the user would type it.
  std::string location() const;
  // The state of the top page (null before anything is shown).
  const GoRouterState* currentState() const;
  std::string namedLocation(std::string_view name, const std::map<std::string, std::string>& pathParameters = {},
                            const std::map<std::string, std::string>& queryParameters = {}) const {
    return matcher_.namedLocation(name, pathParameters, queryParameters);
  }
  const GlobalKey<NavigatorState>& navigatorKey() const { return rootKey_; }
  const Config& config() const { return config_; }

  // The router of the GoRouterView above `context`. Throws InheritedNotFound.
  static GoRouter& of(BuildContext& context);
  static GoRouter* maybeOf(BuildContext& context);

  // For GoRouterView: show the current pages; attach/detach the view's context (redirects
  // get it; navigation before attach waits for it).
  void attach(BuildContext& context);
  void detach(BuildContext& context);
  Widget buildRootNavigator();

 private:
  struct PageEntry {
    std::shared_ptr<const GoRouterState> state;
    const GoRoute* route = nullptr;             // null: a shell or the unknown-route page
    const StatefulShellRoute* shell = nullptr;
    std::shared_ptr<RouteResult> result = std::make_shared<RouteResult>();
    int currentBranch = 0;
    std::vector<std::vector<PageEntry>> branches;  // shells: one stack per branch (empty: not shown yet)
  };
  struct Pending {
    std::string location;
    std::any extra;
  };

  RouteMatchList resolve(std::string_view location, std::any extra);
  std::vector<PageEntry> declaredStack(const RouteMatchList& m, std::vector<PageEntry>& old);
  PageEntry errorEntry(const RouteMatchList& m);
  std::shared_ptr<RouteResult> pushLocation(std::string_view location, std::any extra, bool replace);
  // Every page result in the model (to complete the ones a change drops).
  std::vector<std::shared_ptr<RouteResult>> results() const;
  static void collectResults(const std::vector<PageEntry>& stack, std::vector<std::shared_ptr<RouteResult>>& out);
  // After a change of stack_: completes the results that are gone (with none), tells the view.
  void commit(const std::vector<std::shared_ptr<RouteResult>>& before);
  PageEntry* visibleShell(const StatefulShellRoute* shell);
  bool didPopPage(const GlobalKey<NavigatorState>& key, Route& route, const std::any& result);

  std::vector<PageEntry>* stackFor(const Key& navigatorKey);
  std::vector<PageEntry>* stackFor(const Key& navigatorKey, std::vector<PageEntry>& in);
  // The navigators shown, outermost first, with their stacks.
  std::vector<std::pair<const GlobalKey<NavigatorState>*, std::vector<PageEntry>*>> visibleStacks();
  std::vector<std::pair<const GlobalKey<NavigatorState>*, const std::vector<PageEntry>*>> visibleStacks() const;
  const PageEntry* topPage() const;
  PageEntry* findShell(const StatefulShellRoute* shell, std::vector<PageEntry>& in);
  const GlobalKey<NavigatorState>& branchKey(const StatefulShellRoute* shell, int index) const;
  std::string branchLocation(const StatefulShellRoute& shell, int index) const;
  std::string nextPageKey(const std::string& base);

  Widget buildNavigator(const GlobalKey<NavigatorState>& key, const std::vector<PageEntry>& stack,
                        const std::vector<std::shared_ptr<NavigatorObserver>>& observers);
  Widget pageChild(const PageEntry& e);

  Config config_;
  RouteMatcher matcher_;
  GlobalKey<NavigatorState> rootKey_;
  std::map<const StatefulShellRoute*, std::vector<GlobalKey<NavigatorState>>> branchKeys_;
  std::map<const StatefulShellRoute*, std::string> shellPaths_;  // the path the shell sits under
  std::map<const StatefulShellRoute*, int> shellIds_;
  std::vector<PageEntry> stack_;
  BuildContext* context_ = nullptr;
  std::optional<Pending> pending_;
  std::uint64_t pushCount_ = 0;
  SequenceChecker sequence_;

  friend class StatefulNavigationShell;
};

class GoRouterViewState;

// Shows a router: its root navigator, the pages and shells of the current location.
struct GoRouterView {
  Key key;
  std::shared_ptr<GoRouter> router;
  using State = GoRouterViewState;
};

class GoRouterViewState : public State<GoRouterView> {
 public:
  void initState() override;
  void didUpdateWidget(const GoRouterView& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  ListenerId listener_ = 0;
};

// Makes the router reachable with GoRouter::of(context).
struct InheritedGoRouter {
  Key key;
  GoRouter* router = nullptr;
  Widget child;
  bool updateShouldNotify(const InheritedGoRouter& old) const { return router != old.router; }
};

}  // namespace plannora::ui
