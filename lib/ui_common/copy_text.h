#pragma once
// copyText: puts a text on the clipboard (the Clipboard in the service locator), then, when the
// screen that asked is still shown, the toast "Link copied".
//
// The context is only read during the call itself; the returned task may outlive the screen.
// Threading: UI loop only.
#include <string>

#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

Task<void> copyText(ui::BuildContext& context, std::string text);

}  // namespace plannora
