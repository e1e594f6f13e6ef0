#include "host/page_notifications.h"

#include "platform/core/clock.h"

namespace plannora::host {
namespace {

// Waits for the banner's answer; a tap hands the notification back to the list as tapped.
// Holds the list weakly: the service may be gone when the page answers. The prompts outlive the
// loop's work (they close every open dialog, releasing this task, when they go).
Task<void> awaitBanner(PagePrompts* prompts, std::weak_ptr<HeadlessLocalNotifications> list,
                       LocalNotification notification) {
  // A newer notification with the same id replaces the banner.
  prompts->closeWhere("notification", "id", boost::json::value(notification.id));
  boost::json::object details{{"id", notification.id}, {"title", notification.title}, {"body", notification.body},
                              {"sound", notification.sound}};
  const boost::json::object answer = co_await prompts->ask("notification", std::move(details));
  if (const auto* tapped = answer.if_contains("tapped"); tapped && tapped->is_bool() && tapped->as_bool()) {
    if (auto alive = list.lock()) alive->tap(notification.id);
  }
}

}  // namespace

PageNotifications::PageNotifications(PagePrompts& prompts, std::filesystem::path file)
    : prompts_(prompts), file_(std::move(file)) {}

PageNotifications::~PageNotifications() = default;

HeadlessLocalNotifications& PageNotifications::list() const {
  if (!list_) {
    list_ = std::make_shared<HeadlessLocalNotifications>(file_);
    list_->setDeliveryListener([this](const LocalNotification& n) { showBanner(n); });
    list_->setRemovalListener([this](std::int64_t id) { prompts_.closeWhere("notification", "id", boost::json::value(id)); });
  }
  return *list_;
}

void PageNotifications::showBanner(const LocalNotification& notification) const {
  // The prompts complete every open banner when they close, so the task ends with them.
  spawn(clock().executor(), awaitBanner(&prompts_, list_, notification), "notification banner");
}

void PageNotifications::setTapHandler(TapHandler handler) { list().setTapHandler(std::move(handler)); }
StoreResult<void> PageNotifications::show(LocalNotification notification) { return list().show(std::move(notification)); }
StoreResult<void> PageNotifications::schedule(LocalNotification notification) {
  return list().schedule(std::move(notification));
}
StoreResult<void> PageNotifications::cancel(std::int64_t id) { return list().cancel(id); }
StoreResult<void> PageNotifications::cancelAll() { return list().cancelAll(); }
std::vector<LocalNotification> PageNotifications::pending() const { return list().pending(); }
void PageNotifications::reload() { list().reload(); }

}  // namespace plannora::host
