#pragma once
// CreateEventScreen: the page of "/parent-portal-today-screen/parent-portal-create-event-screen":
// the event form in the form frame ("New event", pill "Event"): "Category", "Name", "Details ·
// optional", "Occurs", the date (once) or the days and the date range (repeating), "Start
// time", "End time" and "Location · optional".
//
// Lifetime: owns its CreateEventCubit (closed on dispose). Threading: UI loop only.
#include <memory>

#include "lib/features/parent/create/create_event_cubit.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class CreateEventScreenState;
struct CreateEventScreen {
  ui::Key key;
  CreateFormArgs args;
  std::shared_ptr<CreateEventCubit> cubit;  // made from the registered services when absent
  using State = CreateEventScreenState;
};

class CreateEventScreenState : public ui::State<CreateEventScreen> {
 public:
  enum class Pick { date, repeatStart, repeatEnd, startTime, endTime };

  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> changeStudent(ui::BuildContext* page);
  Task<void> pick(ui::BuildContext* page, Pick what);
  std::vector<ui::Widget> fields(ui::BuildContext& context, const CreateEventState& s);

  std::shared_ptr<CreateEventCubit> cubit_;
  ui::TextEditingController name_, details_, location_;
};

}  // namespace plannora
