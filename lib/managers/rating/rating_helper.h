#pragma once
// RatingHelper::checkAndShowRatingDialog: the rating prompt at the moment the student tab host
// is shown: when the rule says yes, record the showing, then show the dialog. Rated: the store
// review (or the store page); later: nothing; never: never ask again. The apology's "Talk to
// Support" opens the feedback tool's support chat. Errors are logged ("RatingHelper error:").
//
// Threading: UI loop only; the context is not used after it is unmounted.
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

struct RatingHelper {
  static Task<void> checkAndShowRatingDialog(ui::BuildContext& context);
};

}  // namespace plannora
