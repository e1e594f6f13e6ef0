/*
 * Sets up a working cubit with scripted surroundings, so tests can drive it and read its state.
 * The constructor works from the bottom up: the connection is set, the notifier is created over
 * it, the use cases get their answers, and the cubit is made last. The answers repeat what was
 * asked for, which lets a test see which request a state came from. Tests normally call loaded()
 * first, since construction itself does not ask for the students. The destructor takes down the
 * cubit before the notifier it was given.
 */
#pragma once
// The Today tab's test fixture: the cubit over use cases that answer after a delay on the
// tester's manual clock (chosen per request), a real connectivity notifier over a scripted
// monitor, and the portal's notifiers. Students "s1" Ann and "s2" Ben unless told otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/features/parent/today/today_page_cubit.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/network/network_info.h"
#include "lib/model/core/slow_use_case_testing.h"
#include "platform/core/delay.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::today_testing {

using testing::SlowUseCase;

inline Children child(std::string id, std::string first, std::string last = "") {
  Children c;
  c.childId = std::move(id);
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

inline NeedsYouItem need(std::string id, std::string childId, std::string title) {
  NeedsYouItem n;
  n.id = std::move(id);
  n.entityType = "TASK";
  n.childId = std::move(childId);
  n.title = std::move(title);
  n.actionLabel = "Due tonight";
  return n;
}

// A dashboard of one item named after the student asked for ("all" for everyone).
inline ParentDashboard dashboardFor(const GetDashboardParams& p) {
  ParentDashboard d;
  d.data.children.push_back({.childId = "s1", .name = "Ann"});
  // For "s2" this gives the id "n-s2" and the title "for s2". When no student is named, the id is
  // "n-all" and the title "for all", but the item still belongs to "s1" so that it has an owner.
  d.data.needsYou.push_back(need("n-" + p.childId.value_or("all"), p.childId.value_or("s1"), "for " + p.childId.value_or("all")));
  return d;
}

// Members are initialised in the order they are declared, and `info` uses both `tester` and
// `monitor`, so it has to stay below them.
struct TodayFixture {
  ZonePin zone{"UTC"};
  ui::WidgetTester tester;  // now: Monday 10 March 2025
  std::shared_ptr<ConnectivityMonitor> monitor = std::make_shared<ConnectivityMonitor>();
  std::shared_ptr<NetworkInfoImpl> info = std::make_shared<NetworkInfoImpl>(tester.executor(), monitor);
  // Empty until the constructor body runs, because the monitor may first have to be set offline.
  std::shared_ptr<ConnectivityStatusNotifier> connectivity;
  std::shared_ptr<SlowUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<SlowUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<SlowUseCase<ParentDashboard, GetDashboardParams>> dashboard =
      std::make_shared<SlowUseCase<ParentDashboard, GetDashboardParams>>();
  std::shared_ptr<SlowUseCase<ParentSchedule, GetParentScheduleParams>> schedule =
      std::make_shared<SlowUseCase<ParentSchedule, GetParentScheduleParams>>();
  std::shared_ptr<ParentMetadataChangedNotifier> metadata = std::make_shared<ParentMetadataChangedNotifier>();
  std::shared_ptr<ChildDataChangedNotifier> childData = std::make_shared<ChildDataChangedNotifier>();
  std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged = std::make_shared<ParentScheduleChangedNotifier>();
  std::shared_ptr<TodayPageCubit> cubit;

  explicit TodayFixture(std::vector<Children> students = {child("s1", "Ann"), child("s2", "Ben")}, bool offline = false) {
    if (offline) monitor->setConnections({ConnectivityResult::none});
    connectivity = ConnectivityStatusNotifier::create(tester.executor(), info);
    // Lets the executor run anything queued by creating the notifier before the cubit is made.
    tester.runAsync();
    // Captured by value: the answer is called long after the constructor's parameter is gone.
    children->answer = [students](const NoParams&) { return ParentChildrenData{.success = true, .data = students}; };
    dashboard->answer = dashboardFor;
    schedule->answer = [](const GetParentScheduleParams& p) {
      ParentSchedule s;
      s.data.date = p.date;
      // The label carries the student id that was asked for, or "all", so a test can recognise the
      // request.
      s.data.dayLabel = p.childId.value_or("all");
      return s;
    };
    cubit = TodayPageCubit::create({.getAllChildren = children,
                                    .getDashboard = dashboard,
                                    .getParentSchedule = schedule,
                                    .childData = childData,
                                    .connectivity = connectivity,
                                    .parentMetadata = metadata,
                                    .scheduleChanged = scheduleChanged});
  }
  ~TodayFixture() {
    cubit->close();
    connectivity->dispose();
  }
  const TodayPageState& state() const { return cubit->state(); }
  void setOnline(bool online) {
    monitor->setConnections({online ? ConnectivityResult::wifi : ConnectivityResult::none});
    // Runs the queued work so that the change can reach its listeners before the test reads the
    // state.
    tester.runAsync();
  }
  void loaded() {
    cubit->getAllChildren();
    tester.runAsync();
  }
  StudentViewOption optionFor(const std::string& id) const {
    for (const auto& o : buildStudentViewOptions(state().children))
      if (o.studentId == id) return o;
    // An id without an option yields the first one instead of a failure, so a mistyped id goes
    // unnoticed here. front() needs the list to be non-empty.
    return buildStudentViewOptions(state().children).front();
  }
};

}  // namespace plannora::today_testing
