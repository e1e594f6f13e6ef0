/*
 * Shows the academic years and terms as tappable boxes and returns the tapped one to whoever
 * opened the route. The page function's dependency scope supplies the cubit; initState() picks it
 * up, starts listening and asks for the list, and each state the cubit emits rebuilds the content.
 * dispose() only gives back the listening, because closing the cubit is the scope's job. Without a
 * registered cubit the screen still builds, with its text and the manage button but no years.
 */
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_cubit.h"
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_dependencies.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void SelectAcademicYearScreenWidgetState::initState() {
  // The cubit is kept in a member, so later builds and dispose() use the same instance and do not
  // ask the locator again.
  if (sl().isRegistered<SelectAcademicYearScreenCubit>()) cubit_ = sl().get<SelectAcademicYearScreenCubit>();
  if (!cubit_) return;
  // Listening starts before the load, so a change made while the first answer is on its way
  // triggers a newer request.
  cubit_->listenToAcademicYearNotifier();
  cubit_->getAcademicYearsList();
}

void SelectAcademicYearScreenWidgetState::dispose() {
  // A closed cubit has already dropped its callback and its listener count in close().
  if (cubit_ && !cubit_->isClosed()) cubit_->removeAcademicYearNotifier();
}

Widget SelectAcademicYearScreenWidgetState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = newDesignSystemColor(context);
  std::shared_ptr<SelectAcademicYearScreenCubit> cubit = cubit_;
  BuildContext* screen = &context;
  // Draws from groupedAY alone and ignores the state's stage. A failed reload therefore leaves the
  // earlier groups on screen, and a first load shows no sections until it succeeds.
  auto content = [units, screen](BuildContext& c, const SelectAcademicYearScreenState& s) -> Widget {
    const auto& colors = newDesignSystemColor(c);
    std::vector<Widget> children{
        Text{.data = "Use this option to have your class automatically be active during the dates of the assigned academic "
                     "year or term.",
             .style = poppinsRegular15(c).merge({.color = colors.textColor.withOpacity(0.6)}),
             .textAlign = TextAlign::center}};
    for (const auto& [title, items] : s.groupedAY) {
      children.push_back(Text{.data = title, .style = poppinsBold14(c).merge({.color = colors.textColor})});
      for (const auto& item : items) {
        // An item is either a year or a term. The declared return type gives both alternatives one
        // common type, and returning a reference avoids copying the model.
        const AcademicYearModel& year = std::visit([](const auto& v) -> const AcademicYearModel& { return v; }, item);
        children.push_back(CustomInkWell{
            .key = ValueKey<std::string>("year-item-" + year.id),
            .onTap = [screen, item] { GoRouter::of(*screen).pop(item); },
            .padding = EdgeInsets::all(units.w(14)),
            .color = colors.cardColor,
            .child = Text{.data = year.displayValue(), .style = poppinsMedium14(c).merge({.color = colors.textColor})}});
      }
    }
    children.push_back(PrimaryButtonView{.onPressed = [screen] { auto opened = GoRouter::of(*screen).push("/manage_academic_year"); },
                                         .text = "Manage Academic Years"});
    return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = units.h(14), .children = std::move(children)};
  };
  // With no cubit the same content is built once from a default state, whose groups are empty.
  Widget body = cubit ? Widget(BlocBuilder<SelectAcademicYearScreenCubit>{.bloc = cubit, .builder = content})
                      : content(context, SelectAcademicYearScreenState{});
  return Container{
      .color = colors.backgroundColor,
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {SimpleAppBarView{.title = "Academic years/terms"},
                       Expanded{.child = RefreshIndicator{
                                    .onRefresh = [cubit] {
                                      // The cubit is a parameter, not a capture: a coroutine keeps
                                      // its parameters in its frame, while this temporary lambda
                                      // is gone once the call returns. The task does not wait for
                                      // the list, which arrives through the builder.
                                      return [](auto cubit) -> Task<void> {
                                        if (cubit && !cubit->isClosed()) cubit->onRefresh();
                                        co_return;
                                      }(cubit);
                                    },
                                    .child = SingleChildScrollView{.padding = EdgeInsets::symmetric(units.w(20), units.h(10)),
                                                                   .child = body}}}}}};
}

GoRouterWidgetBuilder selectAcademicYearScreenPage() {
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    return GoRouteWrapper{.routeName = "/select_academic_year_screen",
                          .dependencies = std::make_shared<SelectAcademicYearScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = SelectAcademicYearScreenWidget{}};
  };
}

}  // namespace plannora
