/*
 * Draws the home-screen widgets by running their programs and gathering the HTML they print into
 * one JSON text. json() returns the last finished drawing and, when its key is out of date, asks
 * the drawer thread for a new one, so callers do not wait for the programs. drawLoop() draws with
 * the lock released and stores the result for later calls; drawNow() draws on the caller's thread
 * instead. mutex_ guards the finished drawing, its key, the wanted key and the stop flag.
 */
#include "host/home_widgets.h"

#include <cerrno>
#include <fcntl.h>
#include <algorithm>
#include <map>
#include <utility>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json.hpp>

#include "host/live_activity_host.h"
#include "platform/core/date_time.h"
#include "platform/device/app_group_store.h"

extern char** environ;

namespace plannora::host {
namespace {

constexpr const char* kWidgetKinds[] = {"UpNextClassWidgetV2", "UpNextWidget", "DueTaskWidget", "GlanceWidget",
                                        "PomodoroTimerWidgetView"};

// What a run with --families printed: the view of each family by its name; none when the run
// failed or printed something else.
boost::json::object viewsByFamily(const std::optional<std::string>& printed) {
  if (!printed) return {};
  boost::system::error_code error;
  // The error_code overload reports bad text without throwing. Valid JSON that is not an object,
  // such as an array, also ends as an empty result.
  auto parsed = boost::json::parse(*printed, error);
  if (error || !parsed.is_object()) return {};
  return std::move(parsed.as_object());
}

}  // namespace

// drawer_ starts drawLoop() while the object is still being built, so the members that loop uses
// must be declared before it: declaration order decides, not the order of this list. Until the
// first drawing is finished, json() returns the empty widget list set here.
HomeWidgets::HomeWidgets(std::filesystem::path programsDir, std::filesystem::path dataDir,
                         std::function<std::int64_t()> nowMillis, const LiveActivityHost* liveActivity)
    : programsDir_(std::move(programsDir)),
      dataDir_(std::move(dataDir)),
      nowMillis_(std::move(nowMillis)),
      liveActivity_(liveActivity),
      drawn_(R"({"generation":0,"widgets":[]})"),
      drawer_([this] { drawLoop(); }) {}

HomeWidgets::~HomeWidgets() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the drawer cannot miss it between testing its condition and going
    // to sleep. A drawing already under way is finished first, and the join waits for it.
    stopping_ = true;
  }
  wake_.notify_all();
  drawer_.join();
}

// Built once, on first use, and kept, so the reference stays valid. Three kinds in three sizes
// plus three single entries make 12.
const std::vector<HomeWidgetSpec>& HomeWidgets::specs() {
  static const std::vector<HomeWidgetSpec> all = [] {
    std::vector<HomeWidgetSpec> list;
    for (const char* family : {"small", "medium", "large"}) {
      list.push_back({std::string("lessonwidgets-current-") + family, "lessonwidgets", "current", family});
      list.push_back({std::string("lessonwidgets-glance-") + family, "lessonwidgets", "glance", family});
      list.push_back({std::string("dueswidget-") + family, "dueswidget", "", family});
    }
    list.push_back({"focuswidget-small", "focuswidget", "", "small"});
    list.push_back({"focuswidget-large", "focuswidget", "", "large"});
    list.push_back({"agendawidget-small", "agendawidget", "", "small"});
    return list;
  }();
  return all;
}

std::optional<std::string> HomeWidgets::runProgram(const std::filesystem::path& program,
                                                   const std::vector<std::string>& arguments) {
  int fds[2];
  // O_CLOEXEC closes both pipe ends in the child, while the copy that dup2 puts on its stdout
  // stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end before reading, or read() would never report the end of the
  // output.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string out;
  char buffer[8192];
  // Reads to the end before waiting for the exit: a child that prints more than the pipe holds
  // would block, and waiting first would hang both.
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A failed run gives nothing, even if it printed part of its output.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::int64_t HomeWidgets::reloadGeneration() {
  // Opened on first need; after a failure the next call tries again. json() holds mutex_ around
  // this.
  if (!store_) {
    auto opened = AppGroupStore::open(dataDir_ / "app-groups", "group.com.plannora.app");
    if (!opened) return 0;
    store_ = std::shared_ptr<AppGroupStore>(std::move(*opened));
  }
  // The greatest number among the kinds counts, and a kind without one is passed over: 3, 7 and
  // none give 7.
  std::int64_t generation = 0;
  for (const char* kind : kWidgetKinds)
    if (auto g = store_->reloadGeneration(kind)) generation = std::max(generation, *g);
  return generation;
}

std::string HomeWidgets::json() {
  std::lock_guard lock(mutex_);
  // Whole minutes let the clock alone cause at most one new key a minute: 119,999 ms gives 1 and
  // 120,000 ms gives 2.
  const Key key{reloadGeneration(), nowMillis_() / 60'000, liveActivity_ ? liveActivity_->version() : 0};
  // The second test keeps repeated calls from waking the drawer for a key already asked for. Only
  // the newest wish is kept, so keys that come and go during a drawing are skipped.
  if (drawnFor_ != key && wanted_ != key) {
    wanted_ = key;
    wake_.notify_all();
  }
  return drawn_;
}

void HomeWidgets::drawLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (wanted_ && wanted_ != drawnFor_); });
    if (stopping_) return;
    // Copied because json() may replace wanted_ while the lock is released. Storing this copy as
    // drawnFor_ leaves a newer wish different, so the loop draws again without sleeping.
    const Key key = *wanted_;
    lock.unlock();
    std::string drawn = draw(std::get<0>(key));
    lock.lock();
    drawn_ = std::move(drawn);
    drawnFor_ = key;
  }
}

// Opens a store of its own and leaves store_, which json() uses under the lock, alone.
std::string HomeWidgets::drawNow() const {
  std::int64_t generation = 0;
  if (auto store = AppGroupStore::open(dataDir_ / "app-groups", "group.com.plannora.app"))
    for (const char* kind : kWidgetKinds)
      if (auto g = (*store)->reloadGeneration(kind)) generation = std::max(generation, *g);
  return draw(generation);
}

std::string HomeWidgets::draw(std::int64_t generation) const {
  // Every program draws the entry of its timeline for the same moment: the phone's time, which
  // the test hooks can move ahead with the App's clock.
  const std::int64_t nowMillis = nowMillis_();
  const std::string at = DateTime::fromMillisecondsSinceEpoch(nowMillis).toIso8601String();
  boost::json::array widgets;
  // One run per widget draws all of its sizes; the widgets keep the order of specs().
  std::map<std::pair<std::string, std::string>, boost::json::object> views;  // by (program, kind)
  // The 12 entries need five runs. For lessonwidgets with kind "current" the inner loop builds
  // "small,medium,large"; its later sizes then find their view already there.
  for (const auto& spec : specs()) {
    const std::pair<std::string, std::string> widget{spec.program, spec.kind};
    if (views.contains(widget)) continue;
    std::string families;
    for (const auto& other : specs())
      if (other.program == spec.program && other.kind == spec.kind)
        families += (families.empty() ? "" : ",") + other.family;
    std::vector<std::string> args{"--data-dir", dataDir_.string(), "--families", families, "--at", at};
    if (!spec.kind.empty()) args.insert(args.end(), {"--kind", spec.kind});
    views[widget] = viewsByFamily(runProgram(programsDir_ / spec.program, args));
  }
  for (const auto& spec : specs()) {
    // Null when the run failed or left this size out; the entry is still listed, with empty html.
    const auto* html = views[{spec.program, spec.kind}].if_contains(spec.family);
    widgets.push_back(boost::json::object{{"id", spec.id},
                                          {"program", spec.program},
                                          {"kind", spec.kind},
                                          {"family", spec.family},
                                          {"html", html && html->is_string() ? html->as_string() : ""}});
  }
  // The class Live Activity (lock screen and Dynamic Island), stale once its class has ended.
  if (auto running = liveActivity_ ? liveActivity_->current() : std::nullopt) {
    std::vector<std::string> args{"--data-dir", dataDir_.string(), "--kind", "live-activity", "--payload",
                                  running->payload, "--at", at};
    // The end itself already counts as stale, judged by the same moment that --at carries.
    if (nowMillis >= running->endMillis) args.push_back("--stale");
    auto html = runProgram(programsDir_ / "lessonwidgets", args);
    widgets.push_back(boost::json::object{{"id", "lessonwidgets-live-activity"},
                                          {"program", "lessonwidgets"},
                                          {"kind", "live-activity"},
                                          {"family", ""},
                                          {"html", html.value_or("")}});
  }
  return boost::json::serialize(
      boost::json::object{{"generation", generation}, {"widgets", std::move(widgets)}});
}

}  // namespace plannora::host
