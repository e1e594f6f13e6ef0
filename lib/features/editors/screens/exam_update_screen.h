#pragma once
// ExamUpdateScreen ("/update-exam-screen", argument: a RouteArguments holding the exam and, as
// its text, the path to return to): the exam's name, subject, type, date and time, duration
// stepper (5 to 2880 minutes in steps of 5), where (room and seat, or link and platform) and
// notes; "Update Exam" sends only what changed (nothing when nothing did) and Cancel asks
// first; "Delete" asks, then removes the exam.
//
// Lifetime: its State hands the exam to the ExamUpdateScreenCubit of the locator when it is
// created and owns the form key. Threading: UI loop only.
#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

class ExamUpdateScreenPageState;
struct ExamUpdateScreen {
  ui::Key key;
  RouteArguments<ScheduleItem> arguments;
  std::string childId;
  using State = ExamUpdateScreenPageState;
};

class ExamUpdateScreenPageState : public ui::State<ExamUpdateScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::GlobalKey<ui::FormState> formKey_;
};

}  // namespace plannora
