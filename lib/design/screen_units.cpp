/*
 * Turns a logical screen size into scale factors; the context overloads only look the size up
 * first.
 */
#include "lib/design/screen_units.h"

#include <cmath>

#include "platform/ui/media_query.h"

namespace plannora {

bool ScreenUnits::isTablet(ui::Size screen) {
  return std::hypot(screen.width, screen.height) > kTabletDiagonal;
}

bool ScreenUnits::isTablet(ui::BuildContext& context) {
  const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context);
  return media && isTablet(media->size);
}

ScreenUnits ScreenUnits::forScreen(ui::Size screen) {
  // An empty screen gets factors of 1, since a factor of 0 would collapse every size. On 786 x 700
  // the factors are 2 and about 0.82.
  if (isTablet(screen) || screen.width <= 0 || screen.height <= 0) return {};
  return {screen.width / kDesignSize.width, screen.height / kDesignSize.height};
}

ScreenUnits ScreenUnits::of(ui::BuildContext& context) {
  const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context);
  return media ? forScreen(media->size) : ScreenUnits{};
}

}  // namespace plannora
