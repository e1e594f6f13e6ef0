/*
 * Draws the card for the parent's private follow-up tag and note, and saves the note when its
 * field loses the focus. YourNoteCard only lays out its parts and hands its callbacks, controller
 * and focus node down to them. The one piece with state is NoteFieldState, which listens to the
 * focus node it is given and must let go of it when the node changes or the field goes away. Edits
 * leave through onChanged as they happen, while onSave waits for the focus to leave.
 */
#include "lib/features/parent/details/widgets/your_note_card.h"

#include "lib/design/widgets/parent_portal/dashed_outline.h"
#include "lib/features/parent/details/widgets/detail_styles.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

// The chip keeps no tag state of its own: a tap only calls onTap, and the look changes when the
// chip is built again with another isTagged.
Widget FollowUpTagChip::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  Widget pill;
  if (isTagged) {
    pill = Container{.padding = {12, 7, 14, 7},
                     .decoration = BoxDecoration{.color = c.alertSoft, .borderRadius = BorderRadius::circular(999)},
                     .child = Row{.mainAxisSize = MainAxisSize::min,
                                  .spacing = 6,
                                  .children = {Icon{.icon = IconData{detail_style::kFlag}, .size = 16, .color = c.danger},
                                               Text{.data = tagLabel, .style = detail_style::text(context, 13, 700, c.danger)}}}};
  } else {
    // The dashed pill has the same padding, icon size and spacing as the filled one, which keeps
    // the two states close in size when the tag is toggled.
    pill = DashedOutline{
        .color = detail_style::kTagOutline,
        .fill = detail_style::kTagFill,
        .radius = 999,
        .child = Padding{.padding = {12, 7, 14, 7},
                         .child = Row{.mainAxisSize = MainAxisSize::min,
                                      .spacing = 6,
                                      .children = {Icon{.icon = IconData{detail_style::kAdd}, .size = 16, .color = c.ink},
                                                   Text{.data = "Tag for follow-up",
                                                        .style = detail_style::text(context, 13, 600, c.ink)}}}}};
  }
  // The card's column stretches its children; this outer Row takes that width so the pill inside
  // can stay as wide as its content. The opaque hit test makes the whole pill answer a tap, not
  // just the icon and text.
  return Row{.children = {Semantics{.label = isTagged ? tagLabel : "Tag for follow-up",
                                    .role = SemanticsRole::button,
                                    .selected = isTagged,
                                    .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = onTap, .child = pill}}}};
}

void NoteFieldState::initState() { listen(); }

// Only a changed focus node needs work here. The controller and the callbacks are read through
// widget() when they are used, so new ones take effect without a step of their own.
void NoteFieldState::didUpdateWidget(const NoteField&) {
  if (listened_ != widget().focusNode) {
    unlisten();
    listen();
  }
}

// The focus node outlives this state and its listener captures this, so the listener has to be
// removed here or a later focus change would call into a destroyed object.
void NoteFieldState::dispose() { unlisten(); }

// The node is remembered in listened_ because widget() may already hold another one by the time
// the listener has to be removed. Without a node there is nothing to listen to, and onSave is not
// called.
void NoteFieldState::listen() {
  listened_ = widget().focusNode;
  if (!listened_) return;
  // Starting from the node's present focus means that a field which already has it still saves on
  // the first loss.
  hadFocus_ = listened_->hasFocus();
  // Only a step from focused to unfocused saves: true then false calls onSave, false then false
  // does not. hadFocus_ is updated before the call, so a focus notification raised from within
  // onSave is not taken for a second loss.
  listener_ = listened_->addListener([this] {
    const bool focused = listened_->hasFocus();
    const bool lost = hadFocus_ && !focused;
    hadFocus_ = focused;
    if (lost && widget().onSave) widget().onSave();
  });
}

// Clearing listened_ makes a second call do nothing, so the order of an update and a dispose does
// not matter.
void NoteFieldState::unlisten() {
  if (listened_) listened_->removeListener(listener_);
  listened_ = nullptr;
}

// The container paints the background, so the field's own fill is off and its plain, enabled and
// focused borders are each set to none; leaving one out could let a default line show in that
// state.
Widget NoteFieldState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Container{.padding = {12, 8, 12, 8},
                   .decoration = BoxDecoration{.color = detail_style::kNoteFill, .borderRadius = BorderRadius::circular(12)},
                   .child = TextField{.controller = widget().controller,
                                      .focusNode = widget().focusNode,
                                      .decoration = InputDecoration{.hintText = "Add a private note for yourself...",
                                                                    .hintStyle = detail_style::text(context, 14, 500, detail_style::kNoteHint),
                                                                    .filled = false,
                                                                    .contentPadding = EdgeInsets::all(0),
                                                                    .border = InputBorder::none(),
                                                                    .enabledBorder = InputBorder::none(),
                                                                    .focusedBorder = InputBorder::none()},
                                      .keyboardType = TextInputType::multiline,
                                      .textInputAction = TextInputAction::done,
                                      .style = detail_style::text(context, 14, 500, c.ink),
                                      .maxLines = 4,
                                      .minLines = 2,
                                      .onChanged = widget().onChanged}};
}

// Expanded on the heading takes the free width and pushes "Private" to the right edge.
Widget YourNoteCard::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(18)},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 12,
                      .children = {Row{.children = {Expanded{.child = Text{.data = "JUST FOR YOU",
                                                                           .style = detail_style::text(context, 12, 700, c.accent)}},
                                                    Text{.data = "Private", .style = detail_style::text(context, 12, 400, c.inkMuted)}}},
                                   FollowUpTagChip{.isTagged = isTagged, .tagLabel = tagLabel, .onTap = onToggleTag},
                                   NoteField{.controller = controller, .focusNode = focusNode, .onChanged = onChanged,
                                             .onSave = onSave}}}};
}

}  // namespace plannora
