#pragma once
// GeneralScreen ("/activities-screen/settings-screen/general-screen"): the schedule set-up:
// the academic-year link, the schedule type (Fixed, Week Rotation, Day Rotation) with the
// rotation's own choices, the first day of the week, the default start time, the class length
// and "Bump rotation on holidays". Every change is saved half a second after the last one; a
// failed save shows its message. Pull to refresh reloads the saved settings.
//
// Lifetime: its State starts the GeneralScreenCubit of the locator. Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class GeneralScreenViewState;
struct GeneralScreen {
  ui::Key key;
  using State = GeneralScreenViewState;
};

class GeneralScreenViewState : public ui::State<GeneralScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
