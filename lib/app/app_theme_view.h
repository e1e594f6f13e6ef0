#pragma once
// AppThemeView: the app's theme above everything it shows, following AppCubit's selected theme:
// a change of the theme (the settings' dark-mode switch, a sign-in that brought the account's
// theme, a sign-out back to the stored one) rebuilds the subtree in the new theme at once.
// onThemeApplied is told of every theme it draws (the status bar follows it).
//
//   AppThemeView{.onThemeApplied = [](bool dark) { ... }, .child = GoRouterView{.router = router}}
//
// Lifetime: reads the AppCubit of the locator when built. Threading: UI loop only.
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct AppThemeView {
  ui::Key key;
  std::function<void(bool isDark)> onThemeApplied;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
