/*
 * Keeps a model of the open pages as a tree of stacks and derives the navigators from it. A
 * location is resolved through matching and redirects, then either replaces the declared pages
 * (go) or adds one page (push); a pop takes one off. Changes that can drop pages snapshot the
 * waiting results first and end in a commit, which completes the results of vanished pages and
 * notifies listeners. The view listens, rebuilds, and turns each stack into a navigator whose pops
 * come back to the model. Until a view attaches, a requested location is parked and no redirects
 * run.
 */
#include "platform/ui/go_router.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/shell.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {

// A path route's page, built below its GoRouterStateScope so the builder's context finds it.
struct GoRouteContent {
  // Points into the route table, which the router's configuration keeps alive; a route without a
  // builder shows an empty widget.
  const GoRoute* route = nullptr;
  std::shared_ptr<const GoRouterState> state;
  Widget build(BuildContext& context) const { return route->builder ? route->builder(context, *state) : Widget(); }
};

// Without a builder, the shell's page is the navigation shell alone, with nothing drawn around it.
struct ShellContent {
  const StatefulShellRoute* shell = nullptr;
  std::shared_ptr<const GoRouterState> state;
  StatefulNavigationShell navigationShell;
  Widget build(BuildContext& context) const {
    return shell->builder ? shell->builder(context, *state, navigationShell) : Widget(navigationShell);
  }
};

struct ErrorContent {
  GoRouterWidgetBuilder builder;
  std::shared_ptr<const GoRouterState> state;
  Widget build(BuildContext& context) const {
    if (builder) return builder(context, *state);
    return Center{.child = Column{.mainAxisSize = MainAxisSize::min,
                                  .children = {Text{.data = "Page Not Found"}, Text{.data = state->error}}}};
  }
};

}  // namespace

// ---- GoRouterState ----

std::string GoRouterState::location() const {
  std::string out(uri.encoded_path());
  if (out.empty()) out = "/";
  if (uri.has_query()) out += "?" + std::string(uri.encoded_query());
  return out;
}

const GoRouterState* GoRouterState::maybeOf(BuildContext& context) {
  const GoRouterStateScope* s = context.getInheritedWidgetOfExactType<GoRouterStateScope>();
  return s ? s->state.get() : nullptr;
}

const GoRouterState& GoRouterState::of(BuildContext& context) {
  const GoRouterState* s = maybeOf(context);
  if (!s) throw InheritedNotFound("No GoRouterState above this widget: it is only known inside a routed page");
  return *s;
}

// ---- set-up ----

GoRouter::GoRouter(Config config) : config_(std::move(config)), matcher_(config_.routes) {
  if (config_.navigatorKey) rootKey_ = *config_.navigatorKey;
  // Every branch gets its navigator key once, so its navigator (and stack) keeps its identity.
  std::function<void(const std::vector<RouteBase>&, const std::string&)> visit =
      [&](const std::vector<RouteBase>& routes, const std::string& parentPath) {
        for (const RouteBase& r : routes) {
          if (const StatefulShellRoute* shell = r.shellRoute()) {
            // A shell adds no path segment of its own, so its branches are visited with the same
            // parent path, kept here to work out branch start locations later.
            shellPaths_[shell] = parentPath;
            // The right side is evaluated before the entry is inserted, so the first shell gets 0,
            // the next 1, and so on.
            shellIds_[shell] = static_cast<int>(shellIds_.size());
            // This reference is held while nested shells insert their own entries, so the map type
            // must keep references valid across insertions.
            auto& keys = branchKeys_[shell];
            for (const auto& b : shell->branches) {
              keys.push_back(b.navigatorKey ? *b.navigatorKey : GlobalKey<NavigatorState>());
              visit(b.routes, parentPath);
            }
          } else {
            visit(r.goRoute()->routes, joinPaths(parentPath, r.goRoute()->path));
          }
        }
      };
  visit(config_.routes, "");
  // Only parked here: redirects need a context, which comes with the first attach.
  pending_ = Pending{config_.initialLocation, {}};
}

GoRouter::~GoRouter() {
  // Whoever still waits on a page hears that it closed.
  for (auto& r : results()) r->complete({});
}

GoRouter* GoRouter::maybeOf(BuildContext& context) {
  const InheritedGoRouter* r = context.getInheritedWidgetOfExactType<InheritedGoRouter>();
  return r ? r->router : nullptr;
}

GoRouter& GoRouter::of(BuildContext& context) {
  GoRouter* r = maybeOf(context);
  if (!r) throw InheritedNotFound("No GoRouter above this widget: show the app inside a GoRouterView");
  return *r;
}

void GoRouter::attach(BuildContext& context) {
  context_ = &context;
  if (pending_) {
    // Moved out and cleared before navigating, so the parked location is used once and a later
    // attach keeps the current pages.
    Pending p = std::move(*pending_);
    pending_.reset();
    go(p.location, std::move(p.extra));
  }
}

void GoRouter::detach(BuildContext& context) {
  // Another view may have attached in the meantime; a late detach by the old one must not cut off
  // the new one.
  if (context_ == &context) context_ = nullptr;
}

// ---- the model ----

void GoRouter::collectResults(const std::vector<PageEntry>& stack, std::vector<std::shared_ptr<RouteResult>>& out) {
  for (const PageEntry& e : stack) {
    if (e.result) out.push_back(e.result);
    for (const auto& b : e.branches) collectResults(b, out);
  }
}

std::vector<std::shared_ptr<RouteResult>> GoRouter::results() const {
  std::vector<std::shared_ptr<RouteResult>> out;
  collectResults(stack_, out);
  return out;
}

// `before` must be taken ahead of the change. With results A and B before and A and C after, B
// completes with an empty value. Holding `before` also keeps the dropped results alive for the
// address comparison. Listeners are told last, when the model is final.
void GoRouter::commit(const std::vector<std::shared_ptr<RouteResult>>& before) {
  auto after = results();
  std::set<RouteResult*> live;
  for (auto& r : after) live.insert(r.get());
  for (auto& r : before)
    if (!live.contains(r.get())) r->complete({});
  notifyListeners();
}

const GlobalKey<NavigatorState>& GoRouter::branchKey(const StatefulShellRoute* shell, int index) const {
  return branchKeys_.at(shell).at(static_cast<std::size_t>(index));
}

// An explicit start location wins; otherwise the first path among the branch's routes is used,
// built on the path the shell is nested under.
std::string GoRouter::branchLocation(const StatefulShellRoute& shell, int index) const {
  const auto& branch = shell.branches.at(static_cast<std::size_t>(index));
  if (!branch.initialLocation.empty()) return branch.initialLocation;
  auto it = shellPaths_.find(&shell);
  return RouteMatcher::firstPath(branch.routes, it == shellPaths_.end() ? "" : it->second);
}

// The count makes pushed keys differ from declared ones and from each other: "/user/7" pushed
// twice may give "/user/7-p3" and "/user/7-p4".
std::string GoRouter::nextPageKey(const std::string& base) { return base + "-p" + std::to_string(++pushCount_); }

// Searches depth first through hidden branches as well; visibleShell only finds a shell that is on
// top of a shown stack.
GoRouter::PageEntry* GoRouter::findShell(const StatefulShellRoute* shell, std::vector<PageEntry>& in) {
  for (PageEntry& e : in) {
    if (e.shell == shell) return &e;
    for (auto& b : e.branches)
      if (PageEntry* found = findShell(shell, b)) return found;
  }
  return nullptr;
}

GoRouter::PageEntry* GoRouter::visibleShell(const StatefulShellRoute* shell) {
  for (auto& [key, stack] : visibleStacks())
    if (!stack->empty() && stack->back().shell == shell) return &stack->back();
  return nullptr;
}

// `branches` and the shell's key list have the same length and order, so one index serves both.
// Returns nullptr when no open shell owns the navigator.
std::vector<GoRouter::PageEntry>* GoRouter::stackFor(const Key& navigatorKey, std::vector<PageEntry>& in) {
  for (PageEntry& e : in) {
    if (!e.shell) continue;
    const auto& keys = branchKeys_.at(e.shell);
    for (std::size_t b = 0; b < keys.size(); ++b) {
      if (keys[b] == navigatorKey) return &e.branches[b];
      if (auto* found = stackFor(navigatorKey, e.branches[b])) return found;
    }
  }
  return nullptr;
}

std::vector<GoRouter::PageEntry>* GoRouter::stackFor(const Key& navigatorKey) {
  if (navigatorKey == rootKey_) return &stack_;
  return stackFor(navigatorKey, stack_);
}

// Root first, innermost last. If the root's top is a shell showing branch 1, the result is the
// root stack and then that branch's stack. The pointers lead into the model, so use them before
// the stacks change.
std::vector<std::pair<const GlobalKey<NavigatorState>*, std::vector<GoRouter::PageEntry>*>> GoRouter::visibleStacks() {
  std::vector<std::pair<const GlobalKey<NavigatorState>*, std::vector<PageEntry>*>> out{{&rootKey_, &stack_}};
  std::vector<PageEntry>* stack = &stack_;
  while (!stack->empty() && stack->back().shell) {
    PageEntry& shell = stack->back();
    stack = &shell.branches[static_cast<std::size_t>(shell.currentBranch)];
    out.emplace_back(&branchKey(shell.shell, shell.currentBranch), stack);
  }
  return out;
}

std::vector<std::pair<const GlobalKey<NavigatorState>*, const std::vector<GoRouter::PageEntry>*>>
GoRouter::visibleStacks() const {
  std::vector<std::pair<const GlobalKey<NavigatorState>*, const std::vector<PageEntry>*>> out;
  // The cast is sound because the other overload changes nothing itself, and the stacks are handed
  // out as const.
  for (auto& [k, s] : const_cast<GoRouter*>(this)->visibleStacks()) out.emplace_back(k, s);
  return out;
}

// Starts at the innermost stack; if the shown branch is empty, the shell's own entry is the
// answer.
const GoRouter::PageEntry* GoRouter::topPage() const {
  auto stacks = visibleStacks();
  for (auto it = stacks.rbegin(); it != stacks.rend(); ++it)
    if (!it->second->empty()) return &it->second->back();
  return nullptr;
}

// ---- resolving locations ----

RouteMatchList GoRouter::resolve(std::string_view location, std::any extra) {
  std::string loc(location);
  std::set<std::string> seen;
  for (int redirects = 0;; ++redirects) {
    // `extra` is copied, not moved, since a redirect leads to another match that needs it again.
    RouteMatchList m = matcher_.match(loc, extra);
    std::optional<std::string> to;
    if (context_) {
      if (config_.redirect) to = config_.redirect(*context_, m.leaf() ? m.stateFor(*m.leaf()) : m.errorState());
      for (std::size_t i = 0; !to && i < m.nodes.size(); ++i)
        if (m.nodes[i].route && m.nodes[i].route->redirect) to = m.nodes[i].route->redirect(*context_, m.stateFor(m.nodes[i]));
    }
    // A redirect to the location already being resolved means stay, not a loop.
    if (!to || *to == loc) return m;
    // Recorded before the check below: for /a to /b to /a, the set holds both when /a comes up
    // again, and the loop is caught. With a limit of 2, the third redirect fails.
    seen.insert(loc);
    std::string why;
    if (seen.contains(*to)) why = "redirect loop detected: " + loc + " => " + *to;
    else if (redirects + 1 > config_.redirectLimit) why = "too many redirects (more than " + std::to_string(config_.redirectLimit) + ")";
    if (!why.empty()) {
      // Matched again from the location first asked for, so the error page shows that one and not
      // the last redirect target. The nodes are dropped so that none of its pages are built.
      RouteMatchList failed = matcher_.match(location, std::move(extra));
      failed.nodes.clear();
      failed.error = why;
      return failed;
    }
    loc = *to;
  }
}

// The entry has neither a route nor a shell, which is how pageChild knows to show the error page.
GoRouter::PageEntry GoRouter::errorEntry(const RouteMatchList& m) {
  auto st = std::make_shared<GoRouterState>(m.errorState());
  st->pageKey = "error:" + st->location();
  return PageEntry{.state = std::move(st)};
}

// Builds the pages a location declares, outermost first. `old` is consumed: shells found in it are
// moved into the new stack, so the caller must collect its results before this call.
std::vector<GoRouter::PageEntry> GoRouter::declaredStack(const RouteMatchList& m, std::vector<PageEntry>& old) {
  if (!m.matched()) return {errorEntry(m)};
  std::vector<PageEntry> root;
  // Where each navigator's pages go. The pointers are to vectors held by value in `root` or in a
  // shell's `branches` (never resized), so they stay valid while entries move.
  std::vector<std::pair<Key, std::vector<PageEntry>*>> stacks{{rootKey_, &root}};
  // A navigator not placed so far on this path is not in the list, and the page then goes to the
  // enclosing stack.
  auto stackOf = [&](const std::optional<GlobalKey<NavigatorState>>& key, std::vector<PageEntry>* fallback) {
    if (!key) return fallback;
    for (auto& [k, s] : stacks)
      if (k == *key) return s;
    return fallback;
  };
  std::vector<PageEntry>* target = &root;
  for (const RouteMatchNode& node : m.nodes) {
    auto st = std::make_shared<GoRouterState>(m.stateFor(node));
    if (node.shell) {
      PageEntry e;
      if (PageEntry* existing = findShell(node.shell, old)) {
        e = std::move(*existing);  // the other branches keep their stacks
      } else {
        e.shell = node.shell;
        e.branches.resize(node.shell->branches.size());
      }
      // The key does not depend on the location, so the shell's page stays the same one whichever
      // branch is shown.
      st->pageKey = "shell#" + std::to_string(shellIds_.at(node.shell));
      e.state = st;
      e.currentBranch = node.branch;
      // The target branch is rebuilt from the location, so pages pushed there earlier are dropped
      // and their results complete in the commit.
      e.branches[static_cast<std::size_t>(node.branch)].clear();
      std::vector<PageEntry>* dest = stackOf(node.shell->parentNavigatorKey, target);
      dest->push_back(std::move(e));
      PageEntry& placed = dest->back();
      for (std::size_t b = 0; b < placed.branches.size(); ++b)
        stacks.emplace_back(branchKey(node.shell, static_cast<int>(b)), &placed.branches[b]);
      // The nodes that follow belong inside the chosen branch unless they name another navigator.
      target = &placed.branches[static_cast<std::size_t>(node.branch)];
    } else {
      st->pageKey = node.matchedLocation;
      stackOf(node.route->parentNavigatorKey, target)->push_back(PageEntry{.state = st, .route = node.route});
    }
  }
  return root;
}

// ---- navigation ----

void GoRouter::go(std::string_view location, std::any extra) {
  sequence_.check("GoRouter::go");
  if (!context_) {
    // A second call before the attach overwrites the first, so the last request wins.
    pending_ = Pending{std::string(location), std::move(extra)};
    return;
  }
  // Must come before declaredStack, which moves shells out of the current stack.
  auto before = results();
  RouteMatchList m = resolve(location, std::move(extra));
  stack_ = declaredStack(m, stack_);
  commit(before);
}

void GoRouter::goNamed(std::string_view name, const std::map<std::string, std::string>& pathParameters,
                       const std::map<std::string, std::string>& queryParameters, std::any extra) {
  go(namedLocation(name, pathParameters, queryParameters), std::move(extra));
}

// Adds only the leaf of the match as a page, or swaps it for the top one when `replace` is set.
// The returned result completes when that page is popped or otherwise leaves the model.
std::shared_ptr<RouteResult> GoRouter::pushLocation(std::string_view location, std::any extra, bool replace) {
  sequence_.check("GoRouter::push");
  auto before = results();
  RouteMatchList m = resolve(location, std::move(extra));
  std::vector<PageEntry>* dest = &stack_;
  PageEntry e;
  if (const RouteMatchNode* leaf = m.matched() ? m.leaf() : nullptr) {
    auto st = std::make_shared<GoRouterState>(m.stateFor(*leaf));
    st->pageKey = nextPageKey(leaf->matchedLocation);
    e = PageEntry{.state = std::move(st), .route = leaf->route};
    if (leaf->route->parentNavigatorKey) {
      // If that navigator is not open, the page goes on the root stack.
      if (auto* s = stackFor(*leaf->route->parentNavigatorKey)) dest = s;
    } else {
      // Inside a tab shell that is shown: on the branch the route belongs to.
      for (auto it = m.nodes.rbegin(); it != m.nodes.rend(); ++it) {
        // Only the innermost shell on the route's path is considered; when it is not shown, the
        // page covers everything on the root stack.
        if (!it->shell) continue;
        if (PageEntry* shell = visibleShell(it->shell)) {
          shell->currentBranch = it->branch;
          dest = &shell->branches[static_cast<std::size_t>(it->branch)];
          // A branch not shown before has no pages yet: it gets the pages above the pushed one
          // first (its root at least), so the pushed page can be popped back to them.
          if (dest->empty())
            for (auto node = it.base(); node != m.nodes.end() && &*node != leaf; ++node) {
              // The base of a reverse iterator is the node right after the shell, and the loop
              // stops before the leaf. Pushing "/a/7" onto an empty branch with a parent route
              // "/a" thus gives "/a" below and "/a/7" on top.
              auto above = std::make_shared<GoRouterState>(m.stateFor(*node));
              above->pageKey = node->matchedLocation;
              dest->push_back(PageEntry{.state = std::move(above), .route = node->route});
            }
        }
        break;
      }
    }
  } else {
    e = errorEntry(m);
    // Entries share their state as const, so a copy is made to give the pushed error page a key of
    // its own.
    auto st = std::make_shared<GoRouterState>(*e.state);
    st->pageKey = nextPageKey(st->pageKey);
    e.state = std::move(st);
  }
  // Taken before the entry is moved into the stack, which would leave this pointer empty.
  auto result = e.result;
  // The replaced page's result is in `before` but no longer in the model, so the commit completes
  // it with an empty value.
  if (replace && !dest->empty()) dest->back() = std::move(e);
  else dest->push_back(std::move(e));
  commit(before);
  return result;
}

// The navigator asks here before it removes a page. Routes without a page, such as dialogs, are
// not in the model and may simply go.
bool GoRouter::didPopPage(const GlobalKey<NavigatorState>& key, Route& route, const std::any& result) {
  std::vector<PageEntry>* stack = stackFor(key);
  if (!stack || !route.page()) return true;
  auto before = results();
  auto it = std::find_if(stack->rbegin(), stack->rend(),
                         [&](const PageEntry& e) { return e.state->pageKey == route.page()->key; });
  if (it != stack->rend()) {
    // The value has to be set first: the commit below completes this same result again, with an
    // empty value.
    it->result->complete(result);
    // Turns the reverse iterator into a forward one to the same entry; its plain base would be the
    // entry after it.
    stack->erase(std::next(it).base());
  }
  commit(before);
  return true;
}

namespace {
// False for routes without a page as well as for pages the model does not hold; pop and canPop use
// it to tell overlays from model pages.
bool holdsPage(const auto& stack, const Route& route) {
  if (!route.page()) return false;
  return std::any_of(stack.begin(), stack.end(), [&](const auto& e) { return e.state->pageKey == route.page()->key; });
}
}  // namespace

// Overlays are tried from the root inwards, pages from the innermost stack outwards. A stack's
// last page is never popped, so with one page in the tab and two on the root, the root's top page
// goes.
bool GoRouter::pop(std::any result) {
  sequence_.check("GoRouter::pop");
  auto stacks = visibleStacks();
  // Dialogs, sheets and menus first; the root navigator's cover everything.
  for (auto& [key, stack] : stacks) {
    NavigatorState* n = key->currentState();
    Route* top = n ? n->currentRoute() : nullptr;
    if (top && !holdsPage(*stack, *top) && n->canPop()) return n->pop(std::move(result));
  }
  for (auto it = stacks.rbegin(); it != stacks.rend(); ++it) {
    auto& [key, stack] = *it;
    if (stack->size() < 2) continue;
    NavigatorState* n = key->currentState();
    Route* top = n ? n->currentRoute() : nullptr;
    // When the navigator shows the model's top page, it does the pop itself, and the model follows
    // through didPopPage.
    if (top && top->page() && top->page()->key == stack->back().state->pageKey) return n->pop(std::move(result));
    // Not shown yet (no frame since it was pushed): take it off the model.
    auto before = results();
    // Same order as in didPopPage: the value first, then the removal and the commit.
    stack->back().result->complete(std::move(result));
    stack->pop_back();
    commit(before);
    return true;
  }
  return false;
}

// Uses the same tests as pop but changes nothing, so the two must be kept in step.
bool GoRouter::canPop() const {
  for (auto& [key, stack] : visibleStacks()) {
    NavigatorState* n = key->currentState();
    Route* top = n ? n->currentRoute() : nullptr;
    if (top && !holdsPage(*stack, *top) && n->canPop()) return true;
    if (stack->size() > 1) return true;
  }
  return false;
}

// The predicate is only asked about path routes; shell and error pages are popped past. It also
// ends when nothing more can be popped, even if the predicate never held.
void GoRouter::popUntil(const std::function<bool(const GoRouterState&)>& predicate) {
  while (true) {
    const PageEntry* top = topPage();
    if (top && top->route && predicate(*top->state)) return;
    if (!canPop() || !pop()) return;
  }
}

// Prefers the shown shell, then one in the background. An unopened shell or an index out of range
// is ignored. An empty branch, or a request for its start, goes through a full navigation, which
// resets that branch's stack.
void GoRouter::goBranch(const StatefulShellRoute& shell, int index, bool initialLocation) {
  PageEntry* e = visibleShell(&shell);
  if (!e) e = findShell(&shell, stack_);
  if (!e || index < 0 || index >= static_cast<int>(e->branches.size())) return;
  if (initialLocation || e->branches[static_cast<std::size_t>(index)].empty()) {
    go(branchLocation(shell, index));
    return;
  }
  if (e->currentBranch == index) return;
  // No page leaves the model here, so listeners are told directly, without a commit.
  e->currentBranch = index;
  notifyListeners();
}

// Before the first attach this is the parked location, so callers already see where the app will
// start.
std::string GoRouter::location() const {
  if (const PageEntry* top = topPage()) return top->state->location();
  return pending_ ? pending_->location : std::string();
}

const GoRouterState* GoRouter::currentState() const {
  const PageEntry* top = topPage();
  return top ? top->state.get() : nullptr;
}

// ---- widgets ----

Widget GoRouter::buildRootNavigator() { return buildNavigator(rootKey_, stack_, config_.observers); }

Widget GoRouter::buildNavigator(const GlobalKey<NavigatorState>& key, const std::vector<PageEntry>& stack,
                                const std::vector<std::shared_ptr<NavigatorObserver>>& observers) {
  std::vector<Page> pages;
  for (const PageEntry& e : stack)
    pages.push_back(Page{.key = e.state->pageKey, .name = e.state->name, .arguments = e.state->extra,
                         .child = pageChild(e), .result = e.result});
  // The callback copies the key, which tells didPopPage which stack the popped page was on.
  return Navigator{.key = key,
                   .pages = std::move(pages),
                   .onPopPage = [this, key](Route& route, const std::any& result) { return didPopPage(key, route, result); },
                   .observers = observers};
}

// Builds what stands behind one entry, with its state scope on top so that lookups from inside
// find this page's state.
Widget GoRouter::pageChild(const PageEntry& e) {
  if (e.route) return GoRouterStateScope{.state = e.state, .child = GoRouteContent{e.route, e.state}};
  if (e.shell) {
    std::vector<Widget> navigators;
    // Hidden branches get their navigators too. An empty one contributes an empty widget, so
    // positions in the list still match the branch indexes.
    for (std::size_t b = 0; b < e.branches.size(); ++b)
      navigators.push_back(e.branches[b].empty() ? Widget()
                                                 : buildNavigator(branchKey(e.shell, static_cast<int>(b)), e.branches[b],
                                                                  e.shell->branches[b].observers));
    return GoRouterStateScope{
        .state = e.state,
        .child = ShellContent{e.shell, e.state, StatefulNavigationShell(this, e.shell, e.currentBranch, navigators)}};
  }
  return GoRouterStateScope{.state = e.state, .child = ErrorContent{config_.errorBuilder, e.state}};
}

// ---- GoRouterView ----

void GoRouterViewState::initState() {
  // Attaching may navigate to the parked location at once. The listener is added afterwards, so
  // that change does not call setState during set-up; the first build reads it anyway.
  widget().router->attach(context());
  listener_ = widget().router->addListener([this] {
    if (mounted()) setState();
  });
}

void GoRouterViewState::didUpdateWidget(const GoRouterView& old) {
  if (old.router == widget().router) return;
  // The old router is let go completely before initState hooks up the new one, because `listener_`
  // is overwritten there.
  old.router->removeListener(listener_);
  old.router->detach(context());
  initState();
}

void GoRouterViewState::dispose() {
  widget().router->removeListener(listener_);
  widget().router->detach(context());
}

// Runs again after each notification and rebuilds the navigators from the current model.
Widget GoRouterViewState::build(BuildContext&) {
  return InheritedGoRouter{.router = widget().router.get(), .child = widget().router->buildRootNavigator()};
}

}  // namespace plannora::ui
