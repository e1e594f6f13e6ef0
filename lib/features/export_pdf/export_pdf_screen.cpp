/*
 * Draws the PDF export page and ties the life of its state holder to the route. The route's
 * dependencies object puts an ExportPDFScreenCubit into the service locator, and the page's build
 * method fetches it from there, so the registration has to come first. Each choice in the form
 * goes to the cubit, and the state it emits redraws the form. The export's progress comes back as
 * a status: loading swaps the form for a picture, an error or a success shows a toast, and a
 * success also turns the Export button into Done.
 */
#include "lib/features/export_pdf/export_pdf_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/export_pdf/export_pdf_screen_cubit.h"
#include "lib/model/core/dependencies.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/device/document_viewer.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

using WeekOption = ChoiceChipBaseModel<int>;  // a week by its position in the month's list

// Creates and registers the page's cubit and takes it down again when the route goes away. It
// cleans up only what it registered itself.
class ExportPDFScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>&) override {
    // A cubit that is already registered is left in use. cubit_ then stays empty, which makes
    // dispose leave that foreign cubit alone.
    if (sl().isRegistered<ExportPDFScreenCubit>()) return;
    std::shared_ptr<ExportPDFUseCase> exporter;
    // Without a registered use case the pointer stays null and is handed to the cubit like that.
    if (sl().isRegistered<ExportPDFUseCase>()) exporter = sl().get<ExportPDFUseCase>();
    // The openFile coroutine captures nothing and takes its path by value, so it depends on no
    // object that could be gone when it resumes. It reports false when no document viewer is
    // registered. The current year is read once, here, and does not move while the page is open.
    cubit_ = std::make_shared<ExportPDFScreenCubit>(ExportPDFScreenCubit::Deps{
        .exportPDF = exporter,
        .openFile = [](std::string path) -> Task<bool> {
          if (!sl().isRegistered<DocumentViewer>()) co_return false;
          auto viewer = sl().get<DocumentViewer>();  // held across the suspension
          co_return co_await viewer->open(std::move(path));
        },
        .currentYear = DateTime::now().year()});
    sl().registerSingleton<ExportPDFScreenCubit>(cubit_);
  }
  // Removes only its own cubit: another page of the route may have registered one meanwhile.
  void dispose(const std::optional<std::string>&) override {
    // Covers both a second dispose and the case where another cubit was already registered.
    if (!cubit_) return;
    cubit_->close();
    // The comparison is by pointer, so a newer cubit registered under the same type is not removed
    // by an older page.
    if (sl().isRegistered<ExportPDFScreenCubit>() && sl().get<ExportPDFScreenCubit>() == cubit_)
      sl().unregister<ExportPDFScreenCubit>();
    cubit_.reset();
  }

 private:
  // Set only when this object did the registering; null means there is nothing to close.
  std::shared_ptr<ExportPDFScreenCubit> cubit_;
};

// Returns what follows the last slash: "/docs/march.pdf" gives "march.pdf". A path without a slash
// comes back whole, and one that ends in a slash gives an empty text.
std::string fileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The two-way "Monthly" / "Weekly" toggle: the chosen half filled with the accent colour.
Widget periodToggle(BuildContext& context, ExportPDFScreenTimeFilter selected, const std::shared_ptr<ExportPDFScreenCubit>& exporter) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> halves;
  for (ExportPDFScreenTimeFilter kind : {ExportPDFScreenTimeFilter::monthly, ExportPDFScreenTimeFilter::weekly}) {
    const bool on = kind == selected;
    const std::string label = exportTimeFilterLabel(kind);
    // Expanded gives both halves the same width. The selected flag tells a screen reader what is
    // otherwise shown by colour alone. The tap handler holds its own reference to the cubit and a
    // copy of the kind, because it runs long after this loop has ended.
    halves.push_back(Expanded{
        .child = Semantics{.label = label,
                           .selected = on,
                           .child = CustomInkWell{
                               .onTap = [exporter, kind] { exporter->onTimeFilterChanged(kind); },
                               .height = 40,
                               .alignment = Alignment::center(),
                               .color = on ? kAccentColor : Colors::transparent,
                               .borderRadius = BorderRadius::circular(10),
                               .child = Text{.data = label,
                                             .style = poppinsMedium14(context).merge(
                                                 {.color = on ? Colors::white : colors.secondaryTextColor})}}}});
  }
  return Container{.padding = EdgeInsets::all(4),
                   .decoration = BoxDecoration{.color = colors.cardColor,
                                               .border = Border::all(colors.outlineColor, 1),
                                               .borderRadius = BorderRadius::circular(12)},
                   .child = Row{.spacing = 4, .children = std::move(halves)}};
}

}  // namespace

Widget exportPDFScreenPage(const std::string& pageKey) {
  // Each page gets its own dependencies object, so two pages of this route each clean up their own
  // registration.
  return GoRouteWrapper{.routeName = "ExportPDFScreen",
                        .dependencies = std::make_shared<ExportPDFScreenDependencies>(),
                        .tag = pageKey,
                        .child = ExportPDFScreen{}};
}

Widget ExportPDFScreen::build(BuildContext& context) const {
  // The route's scope owns the state holder; once the page is leaving it is gone, and the last
  // frames of the page show nothing.
  if (!sl().isRegistered<ExportPDFScreenCubit>()) return SizedBox{};
  auto exporter = sl().get<ExportPDFScreenCubit>();
  // The callbacks below use the page's own context to reach the router, not the one passed to the
  // builder. It is a plain pointer, valid only as long as that context exists.
  BuildContext* screen = &context;
  // The listener runs only when the status changes, so picking another month or week after an
  // error does not show the same toast again.
  return BlocConsumer<ExportPDFScreenCubit>{
      .bloc = exporter,
      .listenWhen = [](const ExportPDFScreenState& a, const ExportPDFScreenState& b) { return a.status != b.status; },
      .listener = [](BuildContext& ctx, const ExportPDFScreenState& s) {
        if (s.status == ExportPDFScreenStatus::error) showCustomToast(ctx, s.errorMessage);
        // On success errorMessage is read as the path of the saved file, and only its last part is
        // shown.
        if (s.status == ExportPDFScreenStatus::success) showCustomToast(ctx, "Saved " + fileName(s.errorMessage));
      },
      .builder = [exporter, screen](BuildContext& ctx, const ExportPDFScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const bool loading = s.status == ExportPDFScreenStatus::loading;
        std::vector<Widget> form;
        // While the export runs none of the choices are on screen, so the period cannot be changed
        // under a running request.
        if (loading) {
          form.push_back(SizedBox{.height = 60});
          form.push_back(CustomImageView{.imagePath = "assets/images/ExportingPDFLoading.png",
                                         .height = 200,
                                         .semanticLabel = "Exporting PDF"});
        } else {
          form.push_back(periodToggle(ctx, s.selectedTimeFilter, exporter));
          // The state keeps the year as a label, but the dropdown wants the whole option, so it is
          // looked up again. A label that is not offered leaves the dropdown without a selection.
          std::optional<ExportYearModel> year;
          for (const ExportYearModel& y : exporter->yearChoices())
            if (y.label == s.selectedYearName) year = y;
          form.push_back(ChoiceChipViewV2<ExportYearModel>{
              .options = exporter->yearChoices(),
              .selectedOption = year,
              .onChanged = [exporter](const ExportYearModel& y) { exporter->onYearNameChanged(y.label); },
              .title = "Year",
              .viewType = ChoiceChipViewType::dropdown});
          form.push_back(ChoiceChipViewV2<ExportMonthModel>{
              .options = exportMonthChoices(),
              .selectedOption = exportMonthNamed(s.selectedMonthName),
              .onChanged = [exporter](const ExportMonthModel& m) { exporter->onMonthNameChanged(m.label); },
              .title = "Month",
              .viewType = ChoiceChipViewType::dropdown});
          // The start day and the week list are offered only for a weekly export.
          if (s.selectedTimeFilter == ExportPDFScreenTimeFilter::weekly) {
            form.push_back(ChoiceChipViewV2<DayOfWeekModel>{
                .options = firstDayOfWeekList(),
                .selectedOption = s.selectedDayOfWeekName,
                .onChanged = [exporter](const DayOfWeekModel& d) { exporter->onDayOfWeekNameChanged(d); },
                .title = "Start day",
                .viewType = ChoiceChipViewType::dropdown});
            // The dropdown works on options with an integer value, so each week is represented by
            // its position in the list.
            std::vector<WeekOption> weeks;
            std::optional<WeekOption> chosen;
            for (std::size_t i = 0; i < s.weekRanges.size(); ++i) {
              weeks.push_back({s.weekRanges[i].label, static_cast<int>(i)});
              // Compares the label and both dates. A chosen week that is not among the current
              // ranges leaves chosen empty, and the hint below the dropdown appears.
              if (s.selectedWeekRange && *s.selectedWeekRange == s.weekRanges[i]) chosen = weeks.back();
            }
            // The callback needs its own copy: the position it receives refers to the list drawn
            // in this frame, and the state reference s may no longer be valid when the user picks.
            const std::vector<WeekRangeModel> ranges = s.weekRanges;
            form.push_back(ChoiceChipViewV2<WeekOption>{
                .options = weeks,
                .selectedOption = chosen,
                .onChanged = [exporter, ranges](const WeekOption& w) {
                  // The sign is tested before the cast, since a negative value turned into size_t
                  // would become a huge index.
                  if (w.value >= 0 && static_cast<std::size_t>(w.value) < ranges.size())
                    exporter->onWeekRangeChanged(ranges[static_cast<std::size_t>(w.value)]);
                },
                .title = "Week",
                .viewType = ChoiceChipViewType::dropdown,
                .dropdownMaxHeight = 300});
            if (!chosen)
              form.push_back(Text{.data = "Please select a week range",
                                  .style = poppinsRegular12(ctx).merge({.color = Color{0xFFE5484D}})});
          }
        }
        const bool done = s.status == ExportPDFScreenStatus::success;
        // Stays empty while loading, so a press on the button has nothing to run. After a success
        // it closes the page, otherwise it starts the export.
        std::function<void()> onPressed;
        if (done) {
          onPressed = [screen] {
            // If this page is the only one on the stack there is nothing to go back to, and the
            // press does nothing.
            if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
          };
        } else if (!loading) {
          onPressed = [exporter] { exporter->exportPDF(); };
        }
        // The scrolling form takes the space left between the app bar and the button, so the
        // button stays at the bottom however long the form gets. form is moved into the tree here
        // and must not be used afterwards.
        return Container{
            .color = colors.backgroundColor,
            .child = Column{
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {SimpleAppBarView{.title = "Export as PDF",
                                              .onBack = [screen] {
                                                // Works in every status, so the user can leave while
                                                // an export is still running.
                                                if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
                                              }},
                             Expanded{.child = SingleChildScrollView{
                                                        .padding = EdgeInsets{20, 12, 20, 24},
                                                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                        .spacing = 18,
                                                                        .children = std::move(form)}}},
                             Padding{.padding = EdgeInsets{20, 8, 20, 32},
                                     .child = PrimaryButtonView{.onPressed = onPressed,
                                                                .text = done ? "Done" : "Export",
                                                                .isLoading = loading}}}}};
      }};
}

}  // namespace plannora
