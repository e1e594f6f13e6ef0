// HomeWidgets: the home screen beside the phone. It runs the four widget programs on the data
// folder's app-group store, each as its own process, and hands their views to the page: the
// current-class and glance widgets, the to-do list and the focus timer in each of their sizes,
// the next task, and the class Live Activity while the App has one running (LiveActivityHost).
//
// The views are drawn again when the App asks for a reload (the store's reload generations)
// and once a minute, when a widget's timeline may have moved on to its next entry; in between
// the page gets the views it already has. Countdowns run in the page.
//
// Drawing runs half a dozen processes (one per widget, drawing all of its sizes), so it happens
// on a thread of its own: json() never waits for it and answers the views drawn last (none
// before the first drawing ends).
//
// Lifetime: outlives the server's requests; the destructor waits for a drawing in progress.
// Threading: json() may run on any thread.
//
//   HomeWidgets widgets(PLANNORA_WIDGETS_DIR, options.dataDir);
//   std::string body = widgets.json();   // {"widgets": [{"id", "program", "kind", "family", "html"}]}
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace plannora {
class AppGroupStore;
}

namespace plannora::host {

class LiveActivityHost;

struct HomeWidgetSpec {
  std::string id;       // "lessonwidgets-current-small"
  std::string program;  // "lessonwidgets"
  std::string kind;     // the program's --kind, "" for its only one
  std::string family;   // "small", "medium", "large"
};

class HomeWidgets {
 public:
  // `now` gives the phone's time in milliseconds since the epoch: the programs draw their
  // timelines' entries for it, and its minute decides when to draw again.
  HomeWidgets(std::filesystem::path programsDir, std::filesystem::path dataDir,
              std::function<std::int64_t()> nowMillis, const LiveActivityHost* liveActivity = nullptr);
  ~HomeWidgets();

  static const std::vector<HomeWidgetSpec>& specs();

  std::string json();
  // Draws every widget now, on the caller's thread (what the drawing thread does).
  std::string drawNow() const;

  // Runs a program with its arguments (no shell) and returns what it printed; nothing when it
  // could not start or failed.
  static std::optional<std::string> runProgram(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments);

 private:
  // (reload generation, minute, Live Activity version)
  using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

  std::int64_t reloadGeneration();  // under mutex_
  std::string draw(std::int64_t generation) const;
  void drawLoop();

  std::filesystem::path programsDir_;
  std::filesystem::path dataDir_;
  std::function<std::int64_t()> nowMillis_;
  const LiveActivityHost* liveActivity_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<AppGroupStore> store_;
  std::optional<Key> wanted_;     // the views the page asked for last
  std::optional<Key> drawnFor_;   // the views of drawn_
  std::string drawn_;
  bool stopping_ = false;
  std::thread drawer_;
};

}  // namespace plannora::host
