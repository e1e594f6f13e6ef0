#pragma once
// AppsTabScreen: the fourth tab of the student shell ("/activities-screen"): a menu of the
// student's lists, the study assistant Vexa and the tools, under a header with the date, a
// greeting and the settings and profile buttons.
//
// The first time it is shown (per installation) a card introduces the assistant next to its
// row: the flag is set as the card appears, so it never comes back, also when the app is left
// while it shows. A row not laid out yet skips the intro until the tab is created again.
//
// Rows that go to a path switch within the tab's branch; rows opened by name push on the
// current stack through the navigation service (INavigator in the service locator).
//
// Lifetime: its State lives while the student shell keeps the branch; it removes a card still
// shown when it goes. Threading: UI loop only.
#include <memory>
#include <string>

#include "platform/ui/overlay.h"
#include "platform/ui/state.h"

namespace plannora {

// "Good morning" before 12:00, "Good afternoon" before 17:00, "Good evening" after.
std::string getGreeting(int localHour);

class AppsTabScreenState;

struct AppsTabScreen {
  ui::Key key;
  using State = AppsTabScreenState;
};

class AppsTabScreenState : public ui::State<AppsTabScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void maybeShowVexaIntro();
  void removeIntro();

  ui::GlobalKey<> vexaRowKey_;
  std::shared_ptr<ui::OverlayEntry> overlayEntry_;
};

}  // namespace plannora
