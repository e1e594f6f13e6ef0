/*
 * Keeps a table of open prompts and publishes the whole panel as JSON whenever the table or the
 * device state shown with it changes. ask() adds an entry and suspends on its result; answer() and
 * closeWhere() both end in complete(), which removes the entry and wakes the asker. There is no
 * lock: answer() only posts to the loop, and the table is changed there. Ids count up from 1 and
 * are not reused, so a late answer cannot hit a newer prompt.
 */
#include "host/page_prompts.h"

#include <boost/asio/post.hpp>
#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include <vector>

namespace plannora::host {

PagePrompts::PagePrompts(Executor loop, std::function<void(std::string json)> publish)
    : loop_(std::move(loop)), publish_(std::move(publish)) {
  // Calls publish before the constructor has returned, so the callback must not rely on the
  // finished object yet.
  publishPanel();
}

PagePrompts::~PagePrompts() {
  // A waiting task and its result hold each other; completing the result breaks the circle.
  std::map<std::uint64_t, Open> open = std::move(open_);
  for (auto& [id, prompt] : open) prompt.result->complete(boost::json::object{{"cancelled", true}});
}

Task<boost::json::object> PagePrompts::ask(std::string kind, boost::json::object details) {
  std::uint64_t id = nextId_++;
  auto result = std::make_shared<ui::RouteResult>();
  open_.emplace(id, Open{std::move(kind), std::move(details), result});
  publishPanel();
  std::any value = co_await ui::detail::waitForResult(result);
  if (const auto* answer = std::any_cast<boost::json::object>(&value)) co_return *answer;
  // A result that holds no JSON object reads as a cancel, so askers need to handle only one kind
  // of refusal.
  co_return boost::json::object{{"cancelled", true}};
}

void PagePrompts::answer(std::uint64_t id, boost::json::object answer) {
  boost::asio::post(loop_, [this, id, answer = std::move(answer)]() mutable { complete(id, std::move(answer)); });
}

void PagePrompts::closeWhere(std::string_view kind, std::string_view key, const boost::json::value& value) {
  // Ids are collected first because complete() erases from open_, which would invalidate the
  // iterator of a loop still walking it.
  std::vector<std::uint64_t> matching;
  for (const auto& [id, open] : open_) {
    const auto* found = open.details.if_contains(key);
    if (open.kind == kind && found && *found == value) matching.push_back(id);
  }
  for (auto id : matching) complete(id, boost::json::object{{"cancelled", true}});
}

void PagePrompts::complete(std::uint64_t id, boost::json::object answer) {
  auto it = open_.find(id);
  if (it == open_.end()) return;  // answered twice, or by a second tab
  // Keeps the result alive past the erase. The entry is removed and the panel published before
  // completing, so a task that resumes finds its prompt already closed.
  std::shared_ptr<ui::RouteResult> result = it->second.result;
  open_.erase(it);
  publishPanel();
  result->complete(std::move(answer));
}

void PagePrompts::setOnline(bool online) {
  if (online_ == online) return;
  online_ = online;
  publishPanel();
}

void PagePrompts::setClipboard(std::string text) {
  clipboard_ = std::move(text);
  publishPanel();
}

void PagePrompts::setLauncherIcon(std::string name) {
  if (launcherIcon_ == name) return;
  launcherIcon_ = std::move(name);
  publishPanel();
}

void PagePrompts::publishPanel() {
  boost::json::array prompts;
  for (const auto& [id, open] : open_)
    prompts.push_back(boost::json::object{{"id", id}, {"kind", open.kind}, {"details", open.details}});
  boost::json::object panel{{"online", online_}, {"prompts", std::move(prompts)}};
  panel["clipboard"] = clipboard_ ? boost::json::value(*clipboard_) : boost::json::value(nullptr);
  panel["launcherIcon"] = launcherIcon_;
  publish_(boost::json::serialize(panel));
}

}  // namespace plannora::host
