/*
 * The initials are worked out inside the bloc builder, so a caller's header gets a fresh string on
 * each redraw and needs no knowledge of the cubit.
 */
#include "lib/features/parent/portal/parent_shell_initials.h"

#include <utility>

#include "lib/features/parent/portal/parent_home_cubit.h"
#include "lib/model/rules/string_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

std::string shellParentInitials(const ParentHomeState& shell) {
  const UserModel& user = shell.profileData.userInfo;
  // Trimming comes before the cut, so " ann " gives "a"; a blank name adds nothing, and the typed
  // case is kept.
  return utf8Prefix(trimmedText(user.firstName), 1) + utf8Prefix(trimmedText(user.lastName), 1);
}

ui::Widget watchShellParentInitials(ui::BuildContext& context,
                                    std::function<ui::Widget(ui::BuildContext&, const std::string& initials)> header) {
  auto shell = sl().getIfRegistered<ParentHomeCubit>();
  // The lookup runs once per call: a shell registered later shows after the surrounding widget
  // builds again.
  if (!shell) return header(context, "");
  return ui::BlocBuilder<ParentHomeCubit>{
      .bloc = shell,
      .builder = [header = std::move(header)](ui::BuildContext& inner, const ParentHomeState& state) -> ui::Widget {
        return header(inner, shellParentInitials(state));
      }};
}

}  // namespace plannora
