#pragma once
// The five activity-list screens. Each reads its state holder from the service locator (its
// route's dependency scope registered it) and draws it with ActivityListPage:
//
//   ClassesPageView   /activities-screen/classes-screen   title: the settings' class word
//   ExamsPageView     /activities-screen/exam-screen      "Exams"
//   TasksPageView     /activities-screen/tasks-screen     "Tasks"
//   HolidayPageView   /activities-screen/holidays-screen  title: the settings' days-off word
//   XtraPageView      /activities-screen/xtra-screen      "Activities"
//
// The first-entry buttons of the exam, task and activity lists open the new-entry page on the
// list's form (tasks 0, exams 2, activities 4).
//
// Threading: UI loop only.
#include <string>

#include "lib/features/activity_lists/activity_list_state.h"
#include "platform/ui/widget.h"

namespace plannora {

// The class list's empty message: "Add a Lesson" / "Add a Class" on Active, "No Previous "
// + the class word on Past.
std::string emptyClassesMessage(TimeFilter filter, const std::string& taughtSessionName);

struct ClassesPageView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};
struct ExamsPageView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};
struct TasksPageView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};
struct HolidayPageView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};
struct XtraPageView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
