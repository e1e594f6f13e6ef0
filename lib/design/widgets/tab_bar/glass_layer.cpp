/*
 * Joins blur and saturation into one CSS filter text, set under the standard and the -webkit-
 * property, and repeated as the "glass" prop.
 */
#include "lib/design/widgets/tab_bar/glass_layer.h"

#include "platform/ui/css.h"

namespace plannora {

void GlassLayer::describe(ui::NodeDescription& d) const {
  d.childFills();
  const std::string filter =
      "blur(" + ui::css::px(settings.blurSigma) + ") saturate(" + ui::css::num(settings.saturation) + ")";
  d.css("backdrop-filter", filter);
  d.css("-webkit-backdrop-filter", filter);
  d.css("border-radius", borderRadius.css());
  d.prop("glass", filter);
}

}  // namespace plannora
