/*
 * Hands a tapped entry to onItemTapV2 together with two callbacks, one that navigates with the
 * GoRouter and one that shows a toast.
 */
#include "lib/features/common/entry_navigation.h"

#include "lib/model/rules/study_item_method_extension.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/go_router.h"

namespace plannora {

void openEntry(ui::BuildContext& context, const ScheduleItem& item, const std::string& origin, EntryOpening how) {
  // The callbacks copy this pointer, not the context, so the context must still be alive when one
  // of them runs.
  ui::BuildContext* screen = &context;
  ItemTapActions actions{
      .open = [screen](const std::string& location, const RouteArguments<ScheduleItem>& arguments, bool usePush) {
        ui::GoRouter& router = ui::GoRouter::of(*screen);
        if (usePush) {
          // Pushed at once; the list does not wait for the detail page's result.
          auto result = router.push(location, arguments);
        } else {
          router.go(location, arguments);
        }
      },
      .showToast = [screen](const std::string& message) { showCustomToast(*screen, message); }};
  onItemTapV2(item, actions, origin, {}, how == EntryOpening::push);
}

}  // namespace plannora
