/*
 * Creates the shared navigator key on the first call and returns that same object afterwards.
 */
#include "lib/shell/navigator_key.h"

namespace plannora {

ui::GlobalKey<ui::NavigatorState>& navigatorKey() {
  static ui::GlobalKey<ui::NavigatorState> key;
  return key;
}

}  // namespace plannora
