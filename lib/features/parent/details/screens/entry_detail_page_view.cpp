/*
 * Lays out the part of a detail page that is the same for every kind and closes it with a result.
 * The view's state fills DetailFrameParts from the cubit's current state and passes in the kind's
 * own sections; the frame is rebuilt from these on each new state and keeps nothing itself. User
 * actions travel back through the callbacks in the parts, which lead to the cubit or to leaving
 * the page.
 */
#include "lib/features/parent/details/screens/entry_detail_page_view.h"

#include "lib/features/parent/details/widgets/class_details_app_bar.h"
#include "lib/features/parent/details/widgets/detail_styles.h"
#include "lib/features/parent/details/widgets/your_note_card.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The controller and focus node are borrowed pointers owned by the view's state, which must
// outlive the widgets returned here. The sections are taken by value, so they can be moved into
// the column.
Widget entryDetailFrame(BuildContext& context, const DetailFrameParts& parts, std::vector<Widget> sections) {
  const ParentPortalColors& c = parentPortalColors(context);
  // The header stays above the scrolling column, so the back button is always in reach (a
  // focused note field scrolls the column under it).
  Widget header = Padding{.padding = {18, 12, 18, 4},
                          .child = ClassDetailsAppBar{.studentName = parts.student.name,
                                                      .initials = parts.student.initials,
                                                      .color = parts.student.color,
                                                      .seen = parts.seen,
                                                      .onBack = parts.onBack}};
  std::vector<Widget> column = std::move(sections);
  // Added after the kind's sections, so the note comes last on every page and still shows when a
  // kind passes no sections.
  column.push_back(Padding{.padding = {4, 6, 0, 0},
                           .child = Text{.data = "Your note", .style = detail_style::text(context, 16, 800, c.ink)}});
  // The card is handed the view's controller and focus node instead of making its own, so a
  // rebuild, for example after the tag is toggled, keeps the typed text and the focus.
  column.push_back(YourNoteCard{.isTagged = parts.isTagged,
                                .tagLabel = parts.tagLabel,
                                .onToggleTag = parts.onToggleTag,
                                .controller = parts.controller,
                                .focusNode = parts.focusNode,
                                .onChanged = parts.onNoteChanged,
                                .onSave = parts.onSaveNote});
  // The safe area leaves the bottom open so the list can scroll to the screen's edge; the column's
  // own bottom padding of 32 keeps the note card clear of it. Expanded gives the scroll view just
  // the height the header leaves.
  return Scaffold{
      .body = SafeArea{
          .bottom = false,
          .child = GestureDetector{
              .behavior = HitTestBehavior::translucent,
              .onTap = [] { unfocusAll(); },
              .excludeFromSemantics = true,  // a tap beside the fields closes the keyboard
              .child = Column{
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {header,
                               Expanded{.child = SingleChildScrollView{
                                            .padding = {18, 10, 18, 32},
                                            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                            .spacing = 14,
                                                            .children = std::move(column)}}}}}}},
      .backgroundColor = c.surfaceMuted};
}

// The result must be passed as a TaskDetailsResult, the type the opener reads. The view calls this
// once at most, as its left_ flag stops a second tap on the back button from popping another page.
void popWithResult(BuildContext& context, const TaskDetailsResult& result) { GoRouter::of(context).pop(result); }

}  // namespace plannora
