#pragma once
// AddOptionsBottomSheet: "Add something new": what the parent adds (a task, an event or a
// class) for the student named by the label. showAddOptionsBottomSheet opens it on the root
// navigator and answers the chosen kind, or nothing when dismissed or cancelled.
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/parent/create/create_form_args.h"
#include "platform/core/task.h"
#include "platform/ui/widget.h"

namespace plannora {

struct AddOptionsBottomSheet {
  ui::Key key;
  std::string studentLabel;
  ui::Widget build(ui::BuildContext& context) const;
};

// "Monday, March 10" alone for a blank label, else "For " + the label's first word + " · " + it.
std::string addOptionsSubtitle(const std::string& studentLabel, const DateTime& today);

Task<std::optional<CreateEntryType>> showAddOptionsBottomSheet(ui::BuildContext& context, std::string studentLabel);

}  // namespace plannora
