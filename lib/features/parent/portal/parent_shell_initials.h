#pragma once
// The parent's initials as the portal's shell knows them, for the pages of other areas that show
// the parent's avatar without depending on the shell themselves (the route hands them
// watchShellParentInitials).
//
// shellParentInitials(shell): the first character of the trimmed first name of the profile the
// shell loaded, then that of the trimmed last name.
// watchShellParentInitials(header): `header` with those initials, drawn again each time the
// shell's profile changes; with none while no shell is registered.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct ParentHomeState;

std::string shellParentInitials(const ParentHomeState& shell);

ui::Widget watchShellParentInitials(ui::BuildContext& context,
                                    std::function<ui::Widget(ui::BuildContext&, const std::string& initials)> header);

}  // namespace plannora
