/*
 * Shows a small form in a modal sheet and hands its two values to the awaiting caller. Save runs
 * linkFormErrors over the text of both controllers: with errors the sheet is rebuilt and stays
 * open, without them it is popped with a LinkFormResult. That result completes the task started in
 * showLinkAccountBottomSheet. The controllers and the last errors live in the state object, so
 * they survive rebuilds.
 */
#include "lib/features/parent/connections/widgets/link_account_bottom_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flex.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Tests for emptiness only: a single space passes, and the form of the address is not checked.
LinkFormErrors linkFormErrors(const std::string& name, const std::string& email) {
  LinkFormErrors errors;
  if (name.empty()) errors.name = "name is required";
  if (email.empty()) errors.email = "email is required";
  return errors;
}

Widget LinkAccountBottomSheetState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  // The tap handler runs after build has returned, so it keeps a pointer to the context and not
  // the local reference.
  BuildContext* sheet = &context;
  auto errorLine = [&](const std::optional<std::string>& error) -> Widget {
    return Text{.data = error.value_or(""), .style = poppinsRegular13(context).merge({.color = c.danger})};
  };
  std::vector<Widget> children{
      Row{.children = {Expanded{.child = Text{.data = "Add child ID", .style = poppinsSemiBold18(context).merge({.color = c.ink})}},
                       InkWell{.onTap = [this, sheet] {
                                 // Replaces both messages at once, so the message of a field
                                 // filled in meanwhile disappears. This happens on Save and not
                                 // while typing.
                                 errors_ = linkFormErrors(name_.text(), email_.text());
                                 // The early return keeps the sheet open; setState is what makes
                                 // the new messages visible.
                                 if (errors_.any()) {
                                   setState();
                                   return;
                                 }
                                 Navigator::of(*sheet).pop(LinkFormResult{.email = email_.text(), .name = name_.text()});
                               },
                               .child = Padding{.padding = EdgeInsets::all(8),
                                                .child = Text{.data = "Save", .style = poppinsSemiBold15(context).merge({.color = c.accentStrong})}}}}},
      ParentTextField{.label = "Child\u2019s Name", .controller = &name_, .hint = "Name here"}};
  // Added between the two fields so that each message follows its own field. The list has three
  // entries without errors and five with both.
  if (errors_.name) children.push_back(errorLine(errors_.name));
  children.push_back(
      ParentTextField{.label = "Child\u2019s Email", .controller = &email_, .hint = "Email here", .keyboardType = TextInputType::emailAddress});
  if (errors_.email) children.push_back(errorLine(errors_.email));
  return SafeArea{.top = false,
                  .child = Padding{.padding = {20, 16, 20, 24},
                                   .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .spacing = 14, .children = children}}};
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<LinkFormResult>> showLinkAccountBottomSheet(BuildContext& context) {
  // Each opening builds a new LinkAccountBottomSheet, so the form starts empty.
  BottomSheetOptions options{.builder = [](BuildContext&) -> Widget { return LinkAccountBottomSheet{}; },
                             .isScrollControlled = true,
                             // The portal keeps its light palette in either app theme.
                             .backgroundColor = parentPortalColors(context).sheetBackground,
                             .borderRadius = BorderRadius{Radius::circular(20), Radius::circular(20), {}, {}}};
  // The type argument has to match the LinkFormResult given to pop in the Save handler.
  auto sheet = showModalBottomSheet<LinkFormResult>(context, std::move(options));
  co_return co_await std::move(sheet);
}

}  // namespace plannora
