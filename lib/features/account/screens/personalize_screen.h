#pragma once
// PersonalizeScreen ("/activities-screen/settings-screen/personalize-screen" and its twin under
// the home screen): the country, the date and time formats, confetti, completed tasks on the
// dashboard, what classes and days off are called, and the days on the dashboard. Every choice
// is saved half a second after the last one; a failed save shows its message. Pull to refresh
// reloads the saved settings.
//
// Lifetime: its State starts the PersonalizeScreenCubit registered under the page's tag.
// Threading: UI loop only.
#include <optional>
#include <string>

#include "platform/ui/state.h"

namespace plannora {

class PersonalizeScreenViewState;
struct PersonalizeScreen {
  ui::Key key;
  std::optional<std::string> tag;  // the scope's tag (the page's)
  using State = PersonalizeScreenViewState;
};

class PersonalizeScreenViewState : public ui::State<PersonalizeScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
