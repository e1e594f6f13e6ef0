/*
 * Builds the new-entry hub out of two sources: the shared FormViewCubit, which supplies settings
 * and subjects, and a category cubit owned by the widget state, which holds the selected kind.
 * Chip taps, page swipes and the initial index all go through onPageChangeListener of the category
 * cubit, and its state then drives the title and the chip colours. The initial selection waits
 * until a frame has been built, since the page view doesn't exist earlier. Builders and callbacks
 * hold weak handles, so one that runs late finds nothing and does no work.
 */
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/features/schedule/screens/new_entry_pages.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/media_query.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Only classes and holidays depend on the settings. If the stored word matches none of the known
// ones, the title is just "New " with its trailing space.
std::string newEntryTitle(CreateScheduleBottomSheetViewsTypeEnum kind, const GlobalSettingsData& settings) {
  using E = CreateScheduleBottomSheetViewsTypeEnum;
  switch (kind) {
    case E::classes: {
      const auto word = settings.taughtSessionName.value;
      return std::string("New ") + (word == TaughtSessionsEnum::lessons ? "Lesson" : word == TaughtSessionsEnum::classes ? "Class" : "");
    }
    case E::exam:
      return "New Exam";
    case E::tasks:
      return "New Task";
    case E::holiday: {
      const auto word = settings.daysOffName.value;
      return std::string("New ") + (word == DaysOffEnum::holidays    ? "Holiday"
                                    : word == DaysOffEnum::vacations ? "Vacation"
                                    : word == DaysOffEnum::daysOff   ? "Day Off"
                                                                     : "");
    }
    case E::xtra:
      return "New Activity";
  }
  // Reached only when kind holds a value that none of the cases lists; the title is then empty.
  return {};
}

Widget FormBottomSheetView::build(BuildContext&) const {
  // The cubit is taken from the service locator and not created here, so it must be registered
  // before the hub is built.
  return BlocProvider<FormViewCubit>{.value = sl().get<FormViewCubit>(),
                                     .child = FormBottomSheetViewWidget{.initialIndex = initialIndex, .closeOnSave = closeOnSave}};
}

void FormBottomSheetViewWidgetState::initState() {
  // Looked up once and kept, because every later build() listens to this same cubit.
  form_ = BlocProvider<FormViewCubit>::shared(context());
  goToDefaultSelectedTab();
}

void FormBottomSheetViewWidgetState::didUpdateWidget(const FormBottomSheetViewWidget& old) {
  // A rebuild with unchanged fields must not jump, or the user would lose the page they had moved
  // to.
  if (old.initialIndex != widget().initialIndex || old.closeOnSave != widget().closeOnSave) goToDefaultSelectedTab();
}

void FormBottomSheetViewWidgetState::dispose() {
  // This cubit was created by the state itself, so it is closed here. form_ came from the provider
  // and is left open.
  categories_->close();
  // A sheet closed without a save ends its create flow: a later save elsewhere must not
  // navigate to where this one started.
  if (widget().closeOnSave && sl().isRegistered<CreateFlowOriginNotifier>())
    sl().get<CreateFlowOriginNotifier>()->setValue(std::nullopt);
}

void FormBottomSheetViewWidgetState::goToDefaultSelectedTab() {
  auto self = weakHandle(this);
  // The page controller is handed to a PageView only in content(), so the selection waits until
  // the current frame has been built.
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto s = self.lock();
    // The sheet may have closed before the callback runs. The index is read from the widget only
    // after this check, so the newest fields count.
    if (!s || !s->mounted()) return;
    const auto& list = pnrCategoriesOptionsList();
    // An index out of range goes to the nearest page: with five categories, 7 becomes 4 and -1
    // becomes 0.
    const int position = std::clamp(s->widget().initialIndex, 0, static_cast<int>(list.size()) - 1);
    s->categories_->onPageChangeListener(position, list[static_cast<std::size_t>(position)]);
  });
}

Widget FormBottomSheetViewWidgetState::build(BuildContext&) {
  auto self = weakHandle(this);
  // The outer builder reacts to settings and subjects, the inner one to the selected category. The
  // inner one copies form, because the reference is only handed in for the outer call while the
  // inner builder can run again later by itself.
  return BlocBuilder<FormViewCubit>{
      .bloc = form_,
      .builder = [self](BuildContext&, const FormViewState& form) -> Widget {
        auto s = self.lock();
        if (!s) return Widget{};
        return BlocBuilder<PNRStudyCategoryHListCubit>{
            .bloc = s->categories_,
            .builder = [self, form](BuildContext& context, const PNRStudyCategoryHListState& selection) -> Widget {
              auto s = self.lock();
              return s ? s->content(context, form, selection) : Widget{};
            }};
      }};
}

// The title is taken from selection, while the chips ask categories_ directly; both describe the
// same cubit, whose builder calls this method.
Widget FormBottomSheetViewWidgetState::content(BuildContext& context, const FormViewState& form,
                                               const PNRStudyCategoryHListState& selection) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = plannoraThemeDataV3(context);
  const Color text = newDesignSystemColor(context).textColor;
  const auto& list = pnrCategoriesOptionsList();
  // The closures below hold the cubit weakly, so a tap or a page change that arrives late cannot
  // keep it alive after the state has gone.
  std::weak_ptr<PNRStudyCategoryHListCubit> weak = categories_;

  std::vector<Widget> chips;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool selected = categories_->isFormSelected(list[i]);
    // Expanded gives the chips equal widths whatever the length of their names.
    chips.push_back(Expanded{.child = GestureDetector{
        .key = ValueKey<std::string>("new-entry-chip-" + list[i].name),
        .onTap = [weak, i] {
          if (auto c = weak.lock()) c->onPageChangeListener(static_cast<int>(i), pnrCategoriesOptionsList()[i]);
        },
        .child = Container{.alignment = Alignment::center(),
                           .decoration = BoxDecoration{.color = selected ? colors.categorySelectedFillColor : Colors::transparent,
                                                       .borderRadius = kRadiusAll(units.r(10))},
                           .height = units.h(38),
                           .child = Text{.data = list[i].name,
                                         .style = poppinsMedium14(context).merge(
                                             {.color = selected ? colors.categoryTextColor : colors.categorySecondaryTextColor}),
                                         .maxLines = 1}}}});
  }
  // The height of 46 less a padding of 4 above and below leaves the 38 of a chip. Change these
  // numbers together.
  Widget chipRow = Container{
      .padding = EdgeInsets::all(units.w(4)),
      .decoration = BoxDecoration{.color = colors.categoryFillColor, .borderRadius = kRadiusAll(units.r(12))},
      .height = units.h(46),
      .margin = EdgeInsets::symmetric(units.w(16), 0),
      .child = Row{.children = std::move(chips)}};

  auto self = weakHandle(this);
  // The page view gets a plain pointer to a controller inside categories_, so categories_ must
  // live as long as the view does.
  Widget pages = PageView{
      .controller = &categories_->pageController,
      .onPageChanged = [weak](int position) {
        auto c = weak.lock();
        const auto& all = pnrCategoriesOptionsList();
        // Selecting a chip can move the page view, which then reports its new page here. Comparing
        // with the current selection stops that report from selecting the same category again.
        if (c && position >= 0 && position < static_cast<int>(all.size()) && !(c->state().selected == all[static_cast<std::size_t>(position)]))
          c->onPageChangeListener(position, all[static_cast<std::size_t>(position)]);
      },
      .itemCount = static_cast<int>(list.size()),
      .itemBuilder = [self, form](BuildContext& c, int position) -> Widget {
        auto s = self.lock();
        return s ? s->page(c, form, position) : Widget{};
      }};

  // As a sheet the hub takes nine tenths of the screen: a sheet sizes to its content, and the
  // pages below the chips would otherwise get no height at all.
  std::optional<double> sheetHeight;
  // On a screen 800 high the sheet gets 720. As a route page the optional stays empty and no
  // height is forced on the container.
  if (widget().closeOnSave) sheetHeight = MediaQuery::of(context).size.height * 0.9;
  return Container{
      .color = colors.sheetBackgroundColor,
      .height = sheetHeight,
      // Stretched children: the chip row spans the sheet (centred, the browser would shrink it to
      // its texts and let them overlap).
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {
          SizedBox{.height = units.h(14)},
          // A row centres the title across the sheet without taking the column's height.
          Row{.mainAxisAlignment = MainAxisAlignment::center,
              .children = {Text{.data = newEntryTitle(selection.selected.type, form.generalSettingsData),
                                .style = poppinsMedium20(context).merge({.color = text})}}},
          SizedBox{.height = units.h(12)},
          std::move(chipRow),
          SizedBox{.height = units.h(8)},
          Expanded{.child = std::move(pages)}}}};
}

// Chips and pages both index the same list, which keeps them in step. A position outside it gives
// an empty widget, and closeOnSave is passed on because the form has to know whether a save closes
// the sheet.
Widget FormBottomSheetViewWidgetState::page(BuildContext&, const FormViewState& form, int position) {
  const auto& list = pnrCategoriesOptionsList();
  if (position < 0 || position >= static_cast<int>(list.size())) return Widget{};
  return newEntryPage(list[static_cast<std::size_t>(position)].type, form, widget().closeOnSave);
}

}  // namespace plannora
