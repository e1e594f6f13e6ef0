// PagePrompts: the questions the host's platform services put to the person at the page (a
// file to pick, a permission to allow, a link to confirm), shown as dialogs beside the phone.
// ask() opens a prompt and waits for its answer; the page answers through POST /prompt (any
// thread: answer() posts onto the loop). Every change of the open prompts, and of the device
// state shown with them (online or not, the clipboard's text), goes to `publish` as the panel's
// JSON:
//   {"online": true, "clipboard": "...", "prompts": [{"id": 1, "kind": "file", "details": {...}}]}
// An answer names its prompt; one for a prompt no longer open is dropped. Closing the dialog
// answers {"cancelled": true}.
//
// Lifetime: created by the host's main before the App runs, destroyed after the loop stopped
// and before the loop itself: prompts still open then are closed as cancelled, so their
// waiting tasks are released with the loop.
// Threading: ask(), setOnline() on the loop; answer() from any thread.
//
//   boost::json::object a = co_await prompts.ask("permission", {{"permission", "camera"}});
//   bool allowed = a.contains("status") && a.at("status") == "granted";
#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "platform/core/task.h"
#include "platform/ui/route_result.h"

namespace plannora::host {

class PagePrompts {
 public:
  PagePrompts(Executor loop, std::function<void(std::string json)> publish);
  ~PagePrompts();
  PagePrompts(const PagePrompts&) = delete;
  PagePrompts& operator=(const PagePrompts&) = delete;

  // Shows a prompt of `kind` with `details` and completes with the page's answer.
  Task<boost::json::object> ask(std::string kind, boost::json::object details);
  // The page answered prompt `id` (any thread).
  void answer(std::uint64_t id, boost::json::object answer);
  // Closes, as cancelled, every open prompt of `kind` whose details have `key` equal to `value`
  // (a notification banner the App took back). Loop only.
  void closeWhere(std::string_view kind, std::string_view key, const boost::json::value& value);
  // The connectivity switch's state, shown in the panel.
  void setOnline(bool online);
  // What the App copied, shown in the panel (null before anything was copied).
  void setClipboard(std::string text);
  // The launcher icon the home screen beside the phone shows ("classic", "gold", ...).
  void setLauncherIcon(std::string name);
  std::size_t openCount() const { return open_.size(); }

 private:
  struct Open {
    std::string kind;
    boost::json::object details;
    std::shared_ptr<ui::RouteResult> result;
  };
  void complete(std::uint64_t id, boost::json::object answer);
  void publishPanel();

  Executor loop_;
  std::function<void(std::string)> publish_;
  std::map<std::uint64_t, Open> open_;
  std::uint64_t nextId_ = 1;
  bool online_ = true;
  std::optional<std::string> clipboard_;
  std::string launcherIcon_ = "classic";
};

}  // namespace plannora::host
