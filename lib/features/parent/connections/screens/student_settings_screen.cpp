/*
 * Shows one student's settings and runs the two flows that start there: choosing a colour and
 * removing the student. The screen redraws for two reasons: a new cubit state, which reaches the
 * BlocBuilder, and a colour change, which reaches the listener added in initState(). The tap
 * handlers launch pickColour() or remove() as tasks and give them the screen's own context. Both
 * flows and the builder share cubit_, which is either passed in by the widget or made here, so
 * initState() has to settle it before the first build.
 */
#include "lib/features/parent/connections/screens/student_settings_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/student_colour_choice.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "lib/features/parent/connections/widgets/connected_students_cards.h"
#include "lib/features/parent/connections/widgets/remove_student_dialog.h"
#include "lib/features/parent/connections/widgets/student_colour_sheet.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


}  // namespace

// Prefers the widget's cubit and makes one only when none was passed. The choice comes first
// because the load below, build() and both flows all go through cubit_.
void StudentSettingsScreenState::initState() {
  cubit_ = widget().cubit;
  if (!cubit_) {
    // A cubit made here is marked as owned, so dispose() closes it. One that was passed in stays
    // open, since whoever passed it may still be using it.
    cubit_ = makeConnectedStudentsCubit();
    ownsCubit_ = true;
  }
  // Runs for a passed-in cubit too, so the list is requested whenever the screen opens. The list
  // matters here because a student without a stored colour is drawn by position in it.
  cubit_->getStudents();
  // The listener is removed in dispose(), so `this` is alive whenever it runs.
  if (auto colours = sl().getIfRegistered<StudentColorChangedNotifier>()) colourListener_ = colours->addListener([this] { if (mounted()) setState(); });
}

// The notifier is looked up again instead of being kept, so the code copes with one that is no
// longer registered. A colourListener_ of 0 means that no listener was added, and then there is
// nothing to remove.
void StudentSettingsScreenState::dispose() {
  if (auto colours = sl().getIfRegistered<StudentColorChangedNotifier>(); colours && colourListener_) colours->removeListener(colourListener_);
  if (ownsCubit_) cubit_->close();
}

// Launched by this state, which cancels them on dispose: `this` and the context are alive
// whenever they resume.
Task<void> StudentSettingsScreenState::remove(BuildContext* context) {
  // The dialog gets both the cubit and the student; this method makes no removal call of its own
  // and only waits for the answer.
  auto asking = showRemoveStudentDialog(*context, cubit_, widget().student);
  const bool removed = co_await std::move(asking);
  // Popping with true tells the opener of this route that the student is gone. The back button
  // pops without a value, so the two ways out can be told apart. On false the screen stays open.
  if (removed) GoRouter::of(*context).pop(true);
}

// Opens the colour sheet for this student, or does nothing when no notifier is registered, because
// the sheet needs one. No result is read from the sheet: a changed colour comes back through the
// listener from initState(), which calls setState().
Task<void> StudentSettingsScreenState::pickColour(BuildContext* context) {
  auto colours = sl().getIfRegistered<StudentColorChangedNotifier>();
  if (!colours) co_return;
  // Copies the list as it stands at the tap. The sheet's builder captures this copy, the student
  // and the notifier instead of `this`, so building the sheet never reaches into the state. A list
  // that loads later does not change a sheet that is already open.
  std::vector<Children> students = cubit_->state().students;
  Children student = widget().student;
  BottomSheetOptions options{.builder = [student, students, colours](BuildContext&) -> Widget {
                               return StudentColourSheet{.student = student, .students = students, .colours = colours};
                             },
                             .isScrollControlled = true,
                             // The portal keeps its light palette in either app theme.
                             .backgroundColor = parentPortalColors(*context).sheetBackground,
                             .borderRadius = BorderRadius{Radius::circular(20), Radius::circular(20), {}, {}}};
  auto sheet = showModalBottomSheet(*context, std::move(options));
  co_await std::move(sheet);
}

Widget StudentSettingsScreenState::build(BuildContext& context) {
  // The tap handlers run after build() has returned, so they capture this pointer by value. It is
  // the screen's context, not the ctx that the BlocBuilder hands to its builder.
  BuildContext* screen = &context;
  const Children student = widget().student;
  auto colours = sl().getIfRegistered<StudentColorChangedNotifier>();
  // The builder runs again for later cubit states, when the locals of build() are gone, so student
  // and colours are captured by value.
  return BlocBuilder<ConnectedStudentsCubit>{
      .bloc = cubit_,
      .builder = [this, screen, student, colours](BuildContext& ctx, const ConnectedStudentsState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        const std::string name = student.getChildName();
        // A stored index wins; otherwise the position in s.students counts. With nothing stored,
        // the third student in the list gets slot 2, but slot 0 while the list does not contain
        // them yet. Slot 0 is also the fallback without a notifier.
        const int slot = colours ? studentColourSlot(student.childId, s.students, *colours) : 0;
        const StudentColor& colour = studentColor(slot);
        // The InkWell has the same radius of 16 as the card inside it, so the tap effect follows
        // the rounded corners. Change both together.
        Widget colourCard = InkWell{
            .onTap = [this, screen] { launch("student settings: colour", pickColour(screen)); },
            .borderRadius = BorderRadius::circular(16),
            .child = Container{
                .padding = EdgeInsets::all(16),
                .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.cardBorder), .borderRadius = BorderRadius::circular(16)},
                .child = Row{.spacing = 12,
                             .children = {Container{.decoration = BoxDecoration{.color = colour.swatch, .shape = BoxShape::circle}, .width = 32,
                                                    .height = 32},
                                          Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                   .spacing = 2,
                                                                   .children = {Row{.spacing = 8,
                                                                                    .children = {Text{.data = "Colour", .style = poppinsSemiBold15(ctx).merge({.color = c.ink})},
                                                                                                 Text{.data = std::string(colour.name),
                                                                                                      .style = poppinsMedium14(ctx).merge({.color = colour.ink})}}},
                                                                                Text{.data = "Used for " + name + " everywhere in the app: calendar blocks, tasks, avatar and dots.",
                                                                                     .style = poppinsRegular12(ctx).merge({.color = c.inkSecondary})}}}},
                                          Icon{.icon = IconData{icon_points::kChevronRight}, .size = 20, .color = c.inkMuted}}}}};
        // Tells assistive technology that the row is a button. A tap merely starts remove(), which
        // waits for the dialog's answer before it closes anything.
        Widget removeRow = Semantics{
            .label = "Remove student",
            .role = SemanticsRole::button,
            .child = InkWell{.onTap = [this, screen] { launch("student settings: remove", remove(screen)); },
                             .borderRadius = BorderRadius::circular(16),
                             .child = Container{.padding = EdgeInsets::all(16),
                                                .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.cardBorder),
                                                                            .borderRadius = BorderRadius::circular(16)},
                                                .child = Row{.spacing = 12,
                                                             .children = {Icon{.icon = IconData{icon_points::kDelete}, .size = 22, .color = c.danger},
                                                                          Text{.data = "Remove student", .style = poppinsSemiBold15(ctx).merge({.color = c.danger})}}}}}};
        // The whole page scrolls as one column, so the remove row can still be reached on a short
        // display. The avatar and the colour card use the same slot, which keeps them in step
        // after a change.
        return Scaffold{
            .body = SafeArea{.child = SingleChildScrollView{
                                 .padding = {16, 8, 16, 32},
                                 .child = Column{
                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .spacing = 14,
                                     .children = {Row{.children = {Semantics{.label = "Back",
                                                                             .role = SemanticsRole::button,
                                                                             .child = InkWell{.onTap = [screen] { GoRouter::of(*screen).pop(); },
                                                                                              .borderRadius = BorderRadius::circular(20),
                                                                                              .child = Padding{.padding = EdgeInsets::all(8),
                                                                                                               .child = Icon{.icon = IconData{icon_points::kArrowBack}, .size = 22, .color = c.ink}}}}}},
                                                  Column{.crossAxisAlignment = CrossAxisAlignment::center,
                                                         .spacing = 10,
                                                         .children = {StudentAvatar{.name = name, .colourSlot = slot, .size = 72},
                                                                      Text{.data = name, .style = poppinsSemiBold19(ctx).merge({.color = c.ink})}}},
                                                  CapsLabel{.text = "APPEARANCE"},
                                                  colourCard,
                                                  removeRow}}}},
            .backgroundColor = c.background};
      }};
}

}  // namespace plannora
