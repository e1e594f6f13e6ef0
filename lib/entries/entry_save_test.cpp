// The one save flow: a saved change is announced to the lists of its kind, the dashboard and
// the calendar before the caller sees the answer; a refused one announces nothing and hands the
// failure back unchanged; notifiers a screen does not have are skipped.
#include "lib/entries/entry_save.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace entry_save_test {
namespace {

class SaveName final : public IUseCase<std::string, std::string> {
 public:
  explicit SaveName(Result<std::string> answer) : answer_(std::move(answer)) {}
  Task<Result<std::string>> call(std::string name) override {
    sent.push_back(std::move(name));
    co_return answer_;
  }
  std::vector<std::string> sent;

 private:
  Result<std::string> answer_;
};

// What each notifier heard, in the order heard; the caller's own step comes last.
struct Heard {
  std::vector<std::string> order;
  void listen(const ScheduleChangeNotifiers& n) {
    if (n.scheduleUpdate)
      n.scheduleUpdate->addListener([this, u = n.scheduleUpdate.get()] {
        order.push_back(u->value().kind == ScheduleUpdateNotifierEnum::exam ? "schedule:exam" : "schedule:other");
      });
    if (n.refresh) n.refresh->addListener([this] { order.push_back("dashboard"); });
    if (n.calendarRefresh) n.calendarRefresh->addListener([this] { order.push_back("calendar"); });
  }
};

Task<void> saveAndNote(std::shared_ptr<SaveName> save, std::function<void()> announce, Heard* heard,
                       Result<std::string>* out) {
  auto saving = saveThenAnnounce(save, std::string("Maths"), std::move(announce));
  *out = co_await std::move(saving);
  heard->order.push_back("caller");
}

TEST(SaveThenAnnounce, AnnouncesASavedChangeToEveryNotifierBeforeTheCallerGoesOn) {
  struct Row {
    const char* note;
    Result<std::string> answer;
    bool withDashboard;
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"saved", std::string("id-1"), true, {"schedule:exam", "dashboard", "calendar", "caller"}},
      {"saved by a screen without a dashboard", std::string("id-1"), false, {"schedule:exam", "calendar", "caller"}},
      {"refused", std::unexpected(ServerFailure("Not allowed")), true, {"caller"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    ScheduleChangeNotifiers notifiers{.scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>(),
                                      .refresh = row.withDashboard ? std::make_shared<RefreshNotifyModel>() : nullptr,
                                      .calendarRefresh = std::make_shared<CalendarRefreshNotifyModel>()};
    Heard heard;
    heard.listen(notifiers);
    auto save = std::make_shared<SaveName>(row.answer);
    Result<std::string> answer = std::unexpected(ServerFailure("not run"));
    boost::asio::io_context io;
    runTask(io, saveAndNote(save, notifiers.announcing(ScheduleUpdateNotifierEnum::exam), &heard, &answer));
    EXPECT_EQ(save->sent, std::vector<std::string>{"Maths"});
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(heard.order, row.heard);
  }
}

}  // namespace
}  // namespace entry_save_test
}  // namespace plannora
