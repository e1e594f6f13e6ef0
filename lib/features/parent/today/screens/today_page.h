#pragma once
// TodayPage: the parent portal's Today tab. It makes one TodayPageCubit when built (its
// dependencies from the portal's scope), starts the full load at once and closes the cubit
// when it goes. It draws TodayPageBody for the cubit's state, with the round "+" button
// floating over every state but the first load.
//
// A tap on a "needs you" item opens the item's detail page; the follow-up tag and note the
// parent leaves there are announced to the portal (ParentMetadataChangedNotifier), which the
// cubit copies into its overrides.
//
// Lifetime: its State lives while the tab's page is shown. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/parent/today/today_page_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class TodayPageScreenState;

struct TodayPage {
  ui::Key key;
  // For tests: the cubit to show (none: one is made from the service locator).
  std::shared_ptr<TodayPageCubit> cubit;
  // The "+" button: add something for the student (id none: nobody chosen yet; "" with the
  // label "All students": all of them).
  std::function<void(ui::BuildContext&, std::optional<std::string> studentId, std::string label)> onCreate;
  using State = TodayPageScreenState;
};

// The page widget's state (TodayPageState is the cubit's).
class TodayPageScreenState : public ui::State<TodayPage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void openItem(const NeedsYouItemData& item);
  std::shared_ptr<TodayPageCubit> cubit_;
  bool ownsCubit_ = false;
};

// The Today cubit over the portal's registered use cases and notifiers.
std::shared_ptr<TodayPageCubit> makeTodayPageCubit();

}  // namespace plannora
