/*
 * Builds a list of linked students from the cubit's state and sends taps back to that same cubit.
 * The show function hands the cubit to the sheet, whose inner builder runs again as the state
 * changes, so the hint, the ticks and the disabled rows are derived afresh from one state and
 * cannot disagree. Nothing about the selection is kept here.
 */
#include "lib/features/parent/schedule/widgets/student_picker_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/schedule/schedule_heading.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

Widget StudentPickerSheet::build(BuildContext&) const {
  // The builder copies this pointer rather than reading the member, because it can run after this
  // widget description is gone; each row's handler takes its own copy too.
  auto c_ = cubit;
  return BlocBuilder<ScheduleCubit>{
      .bloc = cubit,
      .builder = [c_](BuildContext& ctx, const ScheduleState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        std::vector<Widget> rows{
            Text{.data = "Show students", .style = themedFontStyle(ctx, "Poppins", FontWeight::w700, 18).merge({.color = c.ink})},
            Text{.data = studentPickerHint(s), .style = themedFontStyle(ctx, "Poppins", FontWeight::w400, 13).merge({.color = c.inkSecondary})},
            SizedBox{.height = 4}};
        for (const auto& avatar : s.allStudentAvatars()) {
          const bool on = s.isSelected(avatar.id);
          // A shown student stays enabled at the limit, or nobody could be unticked there. With a
          // limit of three and three shown, 3 < 3 is false, so just those three rows take taps;
          // unticking one leaves 2 < 3 and enables the rest.
          const bool enabled = on || s.selectedChildIds.size() < kMaxSelectedStudents;
          std::function<void()> toggle;
          // The id is copied because the avatar is a reference into a list that need not outlive
          // this build. A disabled row keeps an empty function, so it has no tap handler.
          if (enabled) toggle = [c_, id = avatar.id] { c_->toggleStudentSelection(id); };
          Widget row = Row{.spacing = 12,
                           .children = {StudentAvatarStack{.avatars = {{studentViewInitials(avatar.name), avatar.light}}, .size = 32, .besideNames = true},
                                        Expanded{.child = Text{.data = avatar.name,
                                                               .style = themedFontStyle(ctx, "Poppins", FontWeight::w600, 15).merge({.color = c.ink})}},
                                        // Only drawn: the whole row is the check box, and a tap on the box is a
                                        // tap on the row.
                                        Checkbox{.value = on, .activeColor = c.accent}}};
          if (!enabled) row = Opacity{.opacity = 0.4, .child = row};
          // One control per student: a check box named by the student, checked while shown.
          rows.push_back(Semantics{.label = avatar.name,
                                   .role = SemanticsRole::checkbox,
                                   .enabled = enabled,
                                   .checked = on,
                                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                            .onTap = toggle,
                                                            .child = Padding{.padding = EdgeInsets::symmetric(0, 8), .child = row}}});
        }
        return SafeArea{.top = false,
                        .child = Padding{.padding = {20, 20, 20, 16},
                                         .child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .spacing = 6,
                                                         .children = std::move(rows)}}};
      }};
}

void showStudentPickerSheet(BuildContext& context, std::shared_ptr<ScheduleCubit> cubit) {
  // The shared pointer is captured by value, since the builder runs after this function has
  // returned. The background colour is read once from the opener's context, while the row colours
  // are read on each build.
  openModalBottomSheet(context, {.builder = [cubit](BuildContext&) -> Widget { return StudentPickerSheet{.cubit = cubit}; },
                                 .useRootNavigator = true,
                                 .backgroundColor = parentPortalColors(context).sheetBackground,
                                 .borderRadius = BorderRadius::onlyTop(20)});
}

}  // namespace plannora
