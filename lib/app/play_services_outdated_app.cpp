/*
 * Draws one fixed page with an icon, a heading, an explanation and a button. It keeps no state and
 * looks nothing up, so it can be shown when the app's own dependencies were never set up. Control
 * leaves it only through onRetry, which the caller supplies.
 */
#include "lib/app/play_services_outdated_app.h"

#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"
#include "platform/ui/material_icons.h"

namespace plannora {

namespace {
// The Material "system_update" glyph.
const ui::IconData kSystemUpdateIcon{.codePoint = ui::material_icons::kSystemUpdate};
}  // namespace

// The context is left unnamed because nothing is read from it: the accent colour and the text
// sizes are constants, so the page needs no app theme above it.
ui::Widget PlayServicesOutdatedApp::build(ui::BuildContext&) const {
  using namespace ui;
  // MainAxisSize::min keeps the column as tall as its children, which lets Center place the whole
  // block in the middle of the screen. The button is put together by hand, so Semantics gives it
  // the label and button role that a bare gesture detector would not announce. The padded,
  // coloured container sits inside the detector, so the tap target is the whole button and not
  // just its text.
  return Scaffold{
      .body = SafeArea{
          .child = Center{
              .child = Padding{
                  .padding = EdgeInsets::all(24),
                  .child = Column{
                      .mainAxisSize = MainAxisSize::min,
                      .children = {
                          Icon{.icon = kSystemUpdateIcon, .size = 56, .color = kAccentColor},
                          SizedBox{.height = 16},
                          Text{.data = "Update Google Play Services",
                               .style = {.fontSize = 20, .fontWeight = kFontBold},
                               .textAlign = TextAlign::center},
                          SizedBox{.height = 8},
                          Text{.data = "This device's Google Play Services is out of date, so Plannora couldn't "
                                       "start. Please update it from the Play Store, then try again.",
                               .style = {.fontSize = 14},
                               .textAlign = TextAlign::center},
                          SizedBox{.height = 24},
                          Semantics{
                              .label = "Try again",
                              .role = SemanticsRole::button,
                              .child = GestureDetector{
                                  .onTap = onRetry,
                                  .child = Container{
                                      .padding = EdgeInsets::symmetric(24, 12),
                                      .decoration = BoxDecoration{.color = kAccentColor,
                                                                  .borderRadius = BorderRadius::circular(12)},
                                      .child = Text{.data = "Try again",
                                                    .style = {.fontSize = 16, .fontWeight = FontWeight::w600,
                                                              .color = Colors::white}}}}},
                      }}}}}};
}

}  // namespace plannora
