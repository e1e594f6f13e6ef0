#pragma once
// Small questions and actions on a widget context that many screens use.
// Threading: UI loop only.
#include "platform/ui/build_context.h"

namespace plannora {

// True when the screen's diagonal (in logical pixels) is longer than 1,100: the diagonal alone
// decides, so a 1,024 x 600 screen is a tablet and an 800 x 600 one is not.
bool isTablet(ui::BuildContext& context);
// Takes the keyboard focus away (closes the keyboard).
void unFocus(ui::BuildContext& context);
// Pops the nearest navigator when it can pop (a sheet, a dialog or a pushed page); else nothing.
void closeModalView(ui::BuildContext& context);

}  // namespace plannora
