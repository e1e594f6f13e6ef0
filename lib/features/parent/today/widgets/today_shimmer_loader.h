#pragma once
// The Today tab's loading skeletons: TodayShimmerLoader fills the screen while the first load
// runs (a bar, the greeting, the needs-you card, the student rows); TodayContentShimmer is only
// the part under the app bar, shown while another student's dashboard loads.
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct TodayContentShimmer {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct TodayShimmerLoader {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
