/*
 * Wraps the child in a Theme built from the app cubit's selected theme, and tells the callback
 * about that theme before the themed subtree is returned.
 */
#include "lib/app/app_theme_view.h"

#include "lib/design/plannora_theme_style.h"
#include "lib/shell/app_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/theme.h"

namespace plannora {

ui::Widget AppThemeView::build(ui::BuildContext&) const {
  return ui::BlocBuilder<AppCubit>{
      .bloc = sl().get<AppCubit>(),
      .buildWhen = [](const AppState& previous, const AppState& current) {
        // A state change that keeps the same theme causes no rebuild here.
        return previous.selectedTheme != current.selectedTheme;
      },
      .builder = [applied = onThemeApplied, child = child](ui::BuildContext&, const AppState& state) -> ui::Widget {
        if (applied) applied(state.selectedTheme == PlannoraThemeEnum::dark);
        return ui::Theme{.data = PlannoraThemeStyle::getTheme(state.selectedTheme), .child = child};
      }};
}

}  // namespace plannora
