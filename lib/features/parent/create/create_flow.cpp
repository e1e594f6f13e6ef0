/*
 * Runs the steps between tapping "+" and seeing a form as one coroutine: two awaited choices, then
 * a route push. The entry type picked first decides the selector page and the route, and the child
 * picked second fills the form's arguments. The starting screen can vanish during either wait, so
 * its context is fetched again after each one.
 */
#include "lib/features/parent/create/create_flow.h"

#include "lib/features/parent/create/create_form_args.h"
#include "lib/features/parent/create/widgets/add_options_sheet.h"
#include "lib/features/parent/create/widgets/child_selector_view.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "lib/model/core/json_fields.h"
#include "lib/ui_common/mounted_context.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"

namespace plannora {

Task<void> startParentPortalCreateFlow(ui::BuildContext* context, std::optional<std::string> initialStudentId,
                                       std::string studentLabel, std::optional<DateTime> preferredDate) {
  MountedContext screen(*context);
  auto choosing = showAddOptionsBottomSheet(*context, std::move(studentLabel));
  const std::optional<CreateEntryType> type = co_await std::move(choosing);
  // A dismissed sheet gives no type. The screen is tested as well, because the next step needs a
  // live context to push from.
  if (!type || !screen.get()) co_return;
  auto selecting = pushChildSelectorScreen(*screen.get(), *type, initialStudentId.value_or(""));
  const std::optional<Children> child = co_await std::move(selecting);
  ui::BuildContext* here = screen.get();
  if (!child || !here) co_return;
  std::string parentName, parentEmail;
  // Without a registered home cubit the name and e-mail stay empty and the form still opens.
  if (sl().isRegistered<ParentHomeCubit>()) {
    const UserModel& parent = sl().get<ParentHomeCubit>()->state().profileData.userInfo;
    // Trimming removes the joining space when one of the names is blank, and two blank names give
    // "".
    parentName = model::trim(parent.firstName + " " + parent.lastName);
    parentEmail = parent.email;
  }
  const CreateFormArgs args = CreateFormArgs::fromChild(*child, preferredDate, std::move(parentName), std::move(parentEmail));
  (void)ui::GoRouter::of(*here).push(std::string(createRouteOf(*type)), args);
}

}  // namespace plannora
