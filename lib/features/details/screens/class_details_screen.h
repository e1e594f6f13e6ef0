#pragma once
// ClassDetailsScreen ("subject-details-screen"): one class or exam occurrence. The header
// with the subject, the card with kind, time, link, duration, teacher, seat and place, the
// notes, for an exam the score ("Add Score" or the score card with "Edit", both opening the
// score sheet), the subject's upcoming tasks ("Revision Tasks" for an exam, "Tasks due for
// <subject>" for a class) and, for an exam, "Add revision task".
//
// (Its widget state is ClassDetailsScreenViewState: the cubit's state holds the other name.)
// Lifetime: finds its cubit in the locator under `cubitName`. Threading: UI loop only.
#include <string>

#include <any>

#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

class ClassDetailsScreenViewState;

struct ClassDetailsScreen {
  ui::Key key;
  ScheduleItem item = ScheduleItem::empty;
  std::string childId;
  std::string cubitName;
  std::string returnPath;
  using State = ClassDetailsScreenViewState;
};

class ClassDetailsScreenViewState : public ui::State<ClassDetailsScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const ClassDetailsScreen& old) override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onEdit(ui::BuildContext& context);
  void openScoreSheet(ui::BuildContext& context);
};

// Where the class or exam edit button leads (see the edit scope): the scope sheet or a route.
struct ClassEditChoice {
  bool askScope = false;
  std::string route;  // "/update-class-screen-route" or "/update-exam-screen"
  std::any arguments;
};
ClassEditChoice chooseClassEdit(const ScheduleItem& occurrence, const std::string& taughtSessionName,
                                const std::string& returnPath, const std::string& childId);
// The "only this occurrence" and "all" arguments of the class editor.
UpdateScheduleScreenRouteArguments classEditOnlyThis(const ScheduleItem& occurrence, const std::string& taughtSessionName,
                                                     const std::string& returnPath, const std::string& childId);
UpdateScheduleScreenRouteArguments classEditAll(const ScheduleItem& occurrence, const std::string& taughtSessionName,
                                                const std::string& returnPath, const std::string& childId);

}  // namespace plannora
