/*
 * Draws the checklist card and the sheet that edits it. The list lives in the card's state, and
 * the sheet never touches it: the sheet closes with a ChecklistCommand, runSheet awaits that
 * command, and applyChecklistCommand carries it out inside setState. Ticking a checkbox is the one
 * change to an item that bypasses the sheet. Tap handlers hold weak handles to the state and check
 * that it is still mounted before they use it.
 */
#include "lib/features/pomodoro_timer/widgets/checklist_widget.h"

#include <algorithm>

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/core/date_time.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

// Items are matched by id alone. With ids a and b in the list, an add with id b overwrites the
// second item in place, an add with id c is appended as the third, and a remove with id c changes
// nothing.
void applyChecklistCommand(std::vector<ChecklistItem>& items, const ChecklistCommand& command) {
  auto it = std::ranges::find(items, command.item.id, &ChecklistItem::id);
  if (command.kind == ChecklistCommand::Kind::remove) {
    if (it != items.end()) items.erase(it);
  } else if (it != items.end()) {
    *it = command.item;
  } else {
    items.push_back(command.item);
  }
}

// Lets the tap handlers, which are plain functions, start the coroutine without awaiting it.
void ChecklistWidgetState::openSheet(std::optional<ChecklistItem> editing) { launch("checklist sheet", runSheet(std::move(editing))); }

Task<void> ChecklistWidgetState::runSheet(std::optional<ChecklistItem> editing) {
  // Named first: a braced temporary inside a co_await expression is miscompiled by GCC 12.
  BottomSheetOptions options{.builder = [editing](BuildContext&) -> Widget { return ChecklistSheet{.editing = editing}; },
                             .isScrollControlled = true};
  // Suspends here until the sheet closes; the builder holds its own copy of editing, so it does
  // not depend on the caller's item while the sheet is open.
  auto result = co_await showModalBottomSheet<ChecklistCommand>(context(), std::move(options));
  // There is no result when the sheet closes without Save or Delete. The card may also have left
  // the screen during the wait, and then its state must not be changed.
  if (!result || !mounted()) co_return;
  const ChecklistCommand command = *result;
  // The list is changed inside setState so that the card is rebuilt with the new rows.
  setState([&] { applyChecklistCommand(items_, command); });
}

Widget ChecklistWidgetState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // The handlers below can outlive this state, so they capture a weak handle and lock it on each
  // tap instead of capturing this.
  auto self = weakHandle(this);
  std::vector<Widget> rows;
  // Folding only leaves the rows out of the build; items_ keeps its items and their ticks for the
  // next unfolding.
  if (expanded_) {
    for (const ChecklistItem& item : items_) {
      rows.push_back(SizedBox{.height = 8});
      rows.push_back(Row{
          .crossAxisAlignment = CrossAxisAlignment::center,
          .children = {Checkbox{.value = item.checked,
                                .onChanged = [self, id = item.id](std::optional<bool> v) {
                                  auto s = self.lock();
                                  if (!s || !s->mounted()) return;
                                  // The item is looked up again by id, because items_ may have
                                  // changed since this row was built and a captured reference or
                                  // position could be stale. If the id is gone, nothing is ticked.
                                  // An empty v counts as unticked.
                                  s->setState([&] {
                                    for (auto& i : s->items_)
                                      if (i.id == id) i.checked = v.value_or(false);
                                  });
                                }},
                       SizedBox{.width = 10},
                       Expanded{.child = Text{.data = item.title,
                                              .style = poppinsRegular14(context).merge(
                                                  {.color = colors.textColor,
                                                   .decoration = item.checked ? TextDecoration::lineThrough : TextDecoration::none})}},
                       Semantics{.label = "Edit " + item.title,
                                 .role = SemanticsRole::button,
                                 .child = GestureDetector{.onTap = [self, item] {
                                                            // The handler holds a copy of the item taken at
                                                            // build time, which becomes the sheet's starting
                                                            // content.
                                                            if (auto s = self.lock(); s && s->mounted()) s->openSheet(item);
                                                          },
                                                          .child = CustomImageView{.imagePath = "assets/svgs/edit_icon.svg",
                                                                                   .width = 18,
                                                                                   .height = 18,
                                                                                   .color = colors.textColor}}}}});
    }
  }
  // Turns are whole rotations, so 0.5 is 180 degrees: the down arrow points up while the list is
  // open and swings back when it is folded.
  Widget arrow = AnimatedRotation{.turns = expanded_ ? 0.5 : 0.0,
                                  .duration = std::chrono::milliseconds(300),
                                  .child = Text{.data = "\u2304", .style = poppinsBold16(context).merge({.color = colors.textColor})}};
  Widget header = Row{
      .crossAxisAlignment = CrossAxisAlignment::center,
      .children = {Expanded{.child = Semantics{.label = expanded_ ? "Collapse checklist" : "Expand checklist",
                                               .role = SemanticsRole::button,
                                               .child = GestureDetector{
                                                   .behavior = HitTestBehavior::opaque,
                                                   .onTap = [self] {
                                                     if (auto s = self.lock(); s && s->mounted())
                                                       s->setState([&] { s->expanded_ = !s->expanded_; });
                                                   },
                                                   .child = Row{.children = {Text{.data = "Checklist",
                                                                                  .style = poppinsSemiBold16(context).merge(
                                                                                      {.color = colors.textColor})},
                                                                             SizedBox{.width = 8}, arrow}}}}},
                   Semantics{.label = "Add List",
                             .role = SemanticsRole::button,
                             .child = GestureDetector{
                                 .onTap = [self] {
                                   // Without an item the sheet opens with an empty title and no
                                   // delete link.
                                   if (auto s = self.lock(); s && s->mounted()) s->openSheet(std::nullopt);
                                 },
                                 .child = Container{.padding = EdgeInsets::symmetric(12, 6),
                                                    .decoration = BoxDecoration{.color = colors.accentTintColor,
                                                                                .borderRadius = BorderRadius::circular(14)},
                                                    .child = Text{.data = "Add List",
                                                                  .style = poppinsMedium13(context).merge({.color = colors.textColor})}}}}}};
  // The header comes first and is present even when folded, because it holds the control that
  // unfolds the list. The rows are moved after it, as they are not used again.
  std::vector<Widget> column{header};
  for (auto& row : rows) column.push_back(std::move(row));
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}};
}

// The title is filled in here and not in build, which can run again while the user types and would
// then overwrite the text.
void ChecklistSheetState::initState() {
  if (widget().editing) title_.setText(widget().editing->title);
}

Widget ChecklistSheetState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  // The sheet's own context is what the handlers pop, so the command goes back to the runSheet
  // call that is waiting for it.
  BuildContext* sheet = &context;
  // Copied so that the handlers carry the edited item themselves and need not read it from the
  // widget at tap time.
  const auto editing = widget().editing;
  std::vector<Widget> children{
      Text{.data = "Add CheckList", .style = poppinsSemiBold18(context).merge({.color = colors.textColor})},
      SizedBox{.height = 16},
      TextField{.controller = &title_,
                .decoration = InputDecoration{.hintText = "Subtask title", .labelText = "Title"},
                .textCapitalization = TextCapitalization::words,
                .style = poppinsRegular14(context).merge({.color = colors.inputTextColor})},
      SizedBox{.height = 20},
      PrimaryButtonView{.onPressed = [self, sheet, editing] {
                          auto s = self.lock();
                          if (!s || !s->mounted() || s->title_.text().empty()) return;
                          // The id decides what happens after closing: an edited item keeps its id
                          // and so replaces its old entry, while a new item takes one from the
                          // clock and is appended when no item has that id.
                          ChecklistItem item{.id = editing ? editing->id : DateTime::now().toIso8601String(),
                                             .title = s->title_.text(),
                                             .checked = false};
                          // Kind add serves both new and edited items, since applyChecklistCommand
                          // tells them apart by id.
                          Navigator::pop(*sheet, ChecklistCommand{.kind = ChecklistCommand::Kind::add, .item = item});
                        },
                        .text = "Save"}};
  // A new item is not in the list yet, so there would be nothing to delete.
  if (editing) {
    children.push_back(SizedBox{.height = 12});
    children.push_back(Center{.child = GestureDetector{
                                  .onTap = [sheet, editing] {
                                    // Only the id matters for a removal, so the item is sent back
                                    // as it was when the sheet opened, whatever has been typed
                                    // since.
                                    Navigator::pop(*sheet, ChecklistCommand{.kind = ChecklistCommand::Kind::remove, .item = *editing});
                                  },
                                  .child = Text{.data = "Delete CheckList",
                                                .style = poppinsMedium14(context).merge({.color = Color{0xFFE53935}})}}});
  }
  // The column takes its minimum height, so the sheet is as tall as its content and grows when the
  // delete link is added.
  return Container{.padding = EdgeInsets{20, 20, 20, 32},
                   .decoration = BoxDecoration{.color = colors.cardColor},
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = std::move(children)}};
}

}  // namespace plannora
