#pragma once
// The entrances of list rows and groups: a fade in (groups, 300 ms, ease-out) and a fade in
// that also rises from 100 logical pixels below (see-all rows, 800 ms, ease-out). Each plays
// once, when its element is first built; a rebuild with the same key does not replay it.
//
//   fadeInEntrance(ValueKey<std::string>("__0__"), group)
//
// Threading: UI loop only (the animations run on the binding's clock).
#include "platform/ui/key.h"
#include "platform/ui/widget.h"

namespace plannora {

ui::Widget fadeInEntrance(ui::Key key, ui::Widget child);
ui::Widget fadeInUpEntrance(ui::Key key, ui::Widget child);

}  // namespace plannora
