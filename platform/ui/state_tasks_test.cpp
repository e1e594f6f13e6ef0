// Work a screen starts belongs to it: a page left mid-load cancels its state's and its cubit's
// requests, and nothing of them runs afterwards (ASan reports it if a task resumes into a freed
// state or cubit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/delay.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace state_tasks_test {
namespace {

using std::chrono::seconds;

// A request that ends with a value even when cancelled, as an HTTP request does: the caller's
// code after the co_await would run if the owner's scope did not stop it.
Task<std::string> request(Duration wait) {
  try {
    co_await delay(wait);
  } catch (const boost::system::system_error&) {
    co_return "cancelled";
  }
  co_return "answer";
}

struct Details {
  std::string text = "loading";
  bool operator==(const Details&) const = default;
};

class DetailsCubit : public Cubit<Details> {
 public:
  DetailsCubit() : Cubit(Details{}) {}
  void load() { launch("load details", fetch()); }

 private:
  Task<void> fetch() {
    std::string answer = co_await request(seconds(3));
    emit({"cubit " + answer});
  }
};

class DetailsPageState;
struct DetailsPage {
  using State = DetailsPageState;
};
class DetailsPageState : public State<DetailsPage> {
 public:
  void initState() override { launch("load subtitle", loadSubtitle()); }
  Widget build(BuildContext&) override {
    return Column{.children = {
                      Text{.data = subtitle_},
                      BlocBuilder<DetailsCubit>{.builder = [](BuildContext&, const Details& d) -> Widget {
                        return Text{.data = d.text};
                      }},
                  }};
  }

 private:
  Task<void> loadSubtitle() {
    std::string answer = co_await request(seconds(2));
    setState([&] { subtitle_ = "state " + answer; });
  }
  std::string subtitle_ = "subtitle loading";
};

Widget app(bool withDetails, std::vector<std::shared_ptr<DetailsCubit>>* created) {
  std::vector<Page> pages{Page{.key = "home", .child = Text{.data = "home"}}};
  if (withDetails) {
    pages.push_back(Page{.key = "details",
                         .child = BlocProvider<DetailsCubit>{.create =
                                                                 [created](BuildContext&) {
                                                                   auto cubit = std::make_shared<DetailsCubit>();
                                                                   created->push_back(cubit);
                                                                   cubit->load();
                                                                   return cubit;
                                                                 },
                                                             .child = DetailsPage{}}});
  }
  return Navigator{.pages = std::move(pages)};
}

class CrashLog {
 public:
  CrashLog() {
    setCrashHandler([this](std::exception_ptr e, std::string_view where) {
      entries.push_back(std::string(where) + ": " + describeError(e));
    });
  }
  ~CrashLog() { setCrashHandler({}); }
  std::vector<std::string> entries;
};

TEST(StateTasks, APageLoadsWhileItIsShown) {
  std::vector<std::shared_ptr<DetailsCubit>> created;
  WidgetTester tester;
  tester.pumpWidget(app(true, &created));
  EXPECT_TRUE(tester.any(find::text("subtitle loading")));
  tester.pump(seconds(3));
  EXPECT_TRUE(tester.any(find::text("state answer")));
  EXPECT_TRUE(tester.any(find::text("cubit answer")));
}

TEST(StateTasks, APagePoppedMidLoadCancelsItsRequestsAndNothingOfThemRunsAfter) {
  CrashLog crashes;
  std::vector<std::shared_ptr<DetailsCubit>> created;
  std::vector<std::string> emitted;
  {
    WidgetTester tester;
    tester.pumpWidget(app(true, &created));
    ASSERT_EQ(created.size(), 1u);
    auto subscription = created[0]->stream().listen([&](const Details& d) { emitted.push_back(d.text); });
    tester.pump(seconds(1));
    ASSERT_EQ(tester.clock().pendingTimers(), 2u);  // both requests in flight

    std::weak_ptr<DetailsCubit> cubit = created[0];
    created.clear();  // the provider holds the only reference now
    tester.pumpWidget(app(false, &created));
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.any(find::text("subtitle loading")));
    EXPECT_EQ(tester.clock().pendingTimers(), 0u) << "leaving the page cancelled both requests";
    EXPECT_TRUE(cubit.expired()) << "the cubit went with its cancelled task";
    tester.pump(seconds(5));
    // The tester's own end-of-test check: no launched task is left pending.
  }
  EXPECT_TRUE(emitted.empty()) << "no emit after close";
  EXPECT_TRUE(crashes.entries.empty()) << crashes.entries.front();
}

}  // namespace
}  // namespace state_tasks_test
}  // namespace plannora::ui
