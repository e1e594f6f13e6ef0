#pragma once
// IcalScreen ("/i-cal-screen"): the student's calendar feeds. "iCalendars" lists them (title
// and address; a tap edits one in AddIcalBottomsheet, "Add iCal" starts a new one); with none,
// the set-up introduction ("Setup iCal") and then the guided form (the provider, its guide,
// "Title*", "URL*", "Save"). A feed added from the form ends on a success view with "Done".
// The back action steps from the form to the introduction to the list, then leaves.
//
// Lifetime: loads the feeds after its first frame. Threading: UI loop only.
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class IcalScreenView;
struct IcalScreen {
  ui::Key key;
  using State = IcalScreenView;
};

class IcalScreenView : public ui::State<IcalScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void openSheet(ui::BuildContext& context);
};

// The edit/add sheet of one feed: "Title", "ICal URL", the action, and "Delete" when editing.
class AddIcalBottomsheetView;
struct AddIcalBottomsheet {
  ui::Key key;
  using State = AddIcalBottomsheetView;
};

class AddIcalBottomsheetView : public ui::State<AddIcalBottomsheet> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::TextEditingController title_, url_;
};

}  // namespace plannora
