#include "lib/features/manage_academic_year/screens/manage_academic_year_screen.h"

#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/manage_academic_year/manage_academic_year_cubit.h"
#include "lib/features/manage_academic_year/widgets/academic_year_rows.h"
#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

namespace {

std::shared_ptr<ManageAcademicYearCubit> manageAcademicYearCubit() { return sl().get<ManageAcademicYearCubit>(); }

std::string yearRowText(const AcademicYearModel& year) {
  return DateFormatterUtil::userPreferDateFormat(year.parsedStartYear()) + " - " +
         DateFormatterUtil::userPreferDateFormat(year.parsedEndYear());
}

}  // namespace

void ManageAcademicYearScreenState::initState() {
  manageAcademicYearCubit()->listenToAcademicYearNotifier();
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    manageAcademicYearCubit()->getAcademicYearsList();
  });
}

void ManageAcademicYearScreenState::dispose() {
  if (sl().isRegistered<ManageAcademicYearCubit>()) manageAcademicYearCubit()->removeAcademicYearNotifierListener();
}

Widget ManageAcademicYearScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto list = manageAcademicYearCubit();
  BuildContext* screen = &context;
  Widget body = BlocBuilder<ManageAcademicYearCubit>{
      .bloc = list,
      .builder = [screen](BuildContext& ctx, const ManageAcademicYearState& s) -> Widget {
        std::vector<Widget> rows;
        for (const AcademicYearModel& year : s.items) {
          rows.push_back(TweenAnimationBuilder{
              .key = ValueKey<std::string>(year.id),
              .begin = 0.0,
              .end = 1.0,
              .duration = std::chrono::milliseconds(300),
              .builder = [](BuildContext&, double value, const Widget& child) -> Widget {
                return Opacity{.opacity = value, .child = child};
              },
              .child = AcademicYearBoxRow{.text = yearRowText(year), .onTap = [screen, year] {
                auto page = GoRouter::of(*screen).push("/add_update_academic_year", year);
              }}});
        }
        rows.push_back(AcademicYearAddRow{.text = "Add New Academic Year", .onTap = [screen] {
          auto page = GoRouter::of(*screen).push("/add_update_academic_year");
        }});
        (void)ctx;
        // The list fills the page under the pull-to-refresh layer (the browser would fit it to its rows).
        return RefreshIndicator{
            .onRefresh = []() -> Task<void> {
              manageAcademicYearCubit()->onRefresh();
              co_return;
            },
            .child = SizedBox::expand(SingleChildScrollView{.physics = ScrollPhysics::always,
                                                            .padding = EdgeInsets{20, 8, 20, 40},
                                                            .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                            .spacing = 12,
                                                                            .children = rows}})};
      }};
  return Container{.color = colors.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {SimpleAppBarView{.title = "Academic Years"}, Expanded{.child = body}}}};
}

}  // namespace plannora
