/*
 * Shows the subject list and opens the add and edit sheet from it. The view finds its cubit in the
 * service locator, starts it after the first frame and redraws from each state it emits. Taps go
 * back to the cubit as search changes or open the sheet, whose closing triggers a reload. The
 * cubit may be unregistered while callbacks are pending, so the delayed ones check for it before
 * the lookup.
 */
#include "lib/features/manage_subject/screens/manage_subject_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/subject_palette.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/features/manage_subject/manage_subject_screen_cubit.h"
#include "lib/features/manage_subject/screens/subject_add_form_screen.h"
#include "lib/features/manage_subject/subject_texts.h"
#include "lib/model/core/json_fields.h"
#include "lib/ui_common/custom_toast.h"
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
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Looks the cubit up afresh on each call. Callers that may run after the route has gone test
// isRegistered first.
std::shared_ptr<ManageSubjectScreenCubit> manageSubjectScreenCubit() { return sl().get<ManageSubjectScreenCubit>(); }

// Replaces the first "{}" only: “Create “{}”” with "Art" gives “Create “Art””. A pattern without
// the mark comes back unchanged, and a "{}" inside the value is not replaced again.
std::string withValue(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{}"); at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

// The glyph is a bare symbol such as "‹", so the spoken label is passed separately. Width and
// height have to stay equal for the circle.
Widget roundButton(BuildContext& context, const std::string& label, const std::string& glyph, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{.label = label,
                   .child = CustomInkWell{.onTap = std::move(onTap),
                                          .width = 40,
                                          .height = 40,
                                          .alignment = Alignment::center(),
                                          .color = colors.cardColor,
                                          .shape = BoxShape::circle,
                                          .child = Text{.data = glyph, .style = poppinsSemiBold18(context)}}};
}

// A missing usage is normal: it arrives after the subjects and covers a limited number of them.
// The row then has to read well with the title alone.
Widget subjectRow(BuildContext& context, const SubjectModel& subject, const std::optional<SubjectUsageModel>& usage,
                  std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  const Color colour = resolveSubjectColourForBrightness(subject.color.empty() ? kNoSubjectColour : subject.color,
                                                         Theme::of(context).brightness);
  std::vector<Widget> texts{Text{.data = subject.title, .style = poppinsMedium15(context), .maxLines = 1}};
  // An empty label adds no second line, so the column holds the title alone instead of a blank
  // line below it.
  const std::string label = subjectClassesLabel(usage);
  if (!label.empty())
    texts.push_back(Text{.data = label, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})});
  return Semantics{
      .label = subject.title,
      .child = CustomInkWell{
          .onTap = std::move(onTap),
          .padding = EdgeInsets::symmetric(14, 12),
          .color = colors.cardColor,
          .borderRadius = BorderRadius::circular(14),
          .child = Row{.spacing = 12,
                       .children = {Container{.alignment = Alignment::center(),
                                              .decoration = BoxDecoration{.color = colour.withOpacity(0.16),
                                                                          .borderRadius = BorderRadius::circular(12)},
                                              .width = 40,
                                              .height = 40,
                                              .child = Text{.data = subject.icon.empty() ? kNoSubjectIcon : subject.icon,
                                                            .style = poppinsRegular18(context)}},
                                    Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                                             .spacing = 2,
                                                             .children = texts}},
                                    Text{.data = "›", .style = poppinsMedium18(context).merge({.color = colors.secondaryTextColor})}}}}};
}

}  // namespace

// Whatever the sheet ends with, the list reloads. The state's task scope cancels the wait when
// the screen goes; `this` is alive on resume.
void ManageSubjectScreenView::openSheet(BuildContext& context, std::optional<SubjectModel> subject, std::string name,
                                        std::optional<SubjectCreatedSource> source) {
  auto closed = SubjectAddFormScreen::show(context, std::move(subject), std::move(name), source);
  // The lambda captures nothing and receives the task as a parameter, because a coroutine's
  // parameters live in its frame while captures live in the lambda object, here a temporary that
  // is gone by the time the wait ends.
  launch("subjects: sheet closed", [](Task<std::optional<SubjectModel>> closed) -> Task<void> {
    co_await std::move(closed);
    // The sheet can outlast the list's registration, so the check comes after the wait, right
    // before the lookup.
    if (sl().isRegistered<ManageSubjectScreenCubit>()) manageSubjectScreenCubit()->onRefresh();
  }(std::move(closed)));
}

void ManageSubjectScreenView::initState() {
  // The callback runs after the frame and may find the state gone, so it holds a weak handle and
  // not `this`. With a fresh cubit the first frame shows the loading placeholders, as its state
  // starts with loading true.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    // The order counts: the handle is tested before it is used for mounted(), and the registration
    // before the lookup below.
    if (!state || !state->mounted() || !sl().isRegistered<ManageSubjectScreenCubit>()) return;
    auto list = manageSubjectScreenCubit();
    list->onScreenViewed();
    list->onInit();
    list->onInitListener();
  });
}

void ManageSubjectScreenView::dispose() {
  // When the cubit has already been unregistered there is nothing to look up; its destructor
  // removes the listener as well.
  if (sl().isRegistered<ManageSubjectScreenCubit>()) manageSubjectScreenCubit()->onRemoveListener();
}

// Needs the cubit to be registered already, since the lookup here is not guarded.
Widget ManageSubjectScreenView::build(BuildContext& context) {
  auto list = manageSubjectScreenCubit();
  // The buttons open sheets and navigate with the context of the screen, not that of the inner
  // builder. It is captured as a plain pointer, so it has to stay valid for as long as the
  // callbacks can run.
  BuildContext* screen = &context;
  return BlocConsumer<ManageSubjectScreenCubit>{
      .bloc = list,
      .listenWhen = [](const ManageSubjectScreenState& a, const ManageSubjectScreenState& b) {
        // Reacts to the change into the error state, not to the state itself. Typing in the search
        // field while hasError is still true therefore does not show the toast again.
        return !a.hasError && b.hasError;
      },
      .listener = [](BuildContext& ctx, const ManageSubjectScreenState& s) { showCustomToast(ctx, s.errorMessage); },
      .builder = [this, list, screen](BuildContext& ctx, const ManageSubjectScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Stays empty during loading, and an empty kicker adds no line to the header. Without
        // subjects it is the term name alone; with subjects it is the count, followed by " · Fall"
        // when the term is called "Fall" and by nothing when no term name is known.
        std::string kicker;
        if (!s.loading) {
          if (s.subjectItem.empty())
            kicker = s.termName;
          else
            kicker = subjectCountText(s.subjectItem.size()) + (s.termName.empty() ? "" : " · " + s.termName);
        }
        std::vector<Widget> header{Row{
            .spacing = 12,
            .children = {roundButton(ctx, "Back", "‹", [screen] {
                           // Does nothing when the router has no page to go back to.
                           if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
                         }),
                         Expanded{.child = Text{.data = "Manage Subjects", .style = poppinsSemiBold19(ctx)}},
                         roundButton(ctx, "Add subject", "+", [this, screen] {
                           // The last argument records which control led to the sheet: the header
                           // button, the empty list or the search. Opening an existing subject
                           // passes none.
                           this->openSheet(*screen, std::nullopt, "", SubjectCreatedSource::header);
                         })}}};
        if (!kicker.empty())
          header.push_back(Text{.data = kicker, .style = poppinsMedium13(ctx).merge({.color = colors.secondaryTextColor})});
        header.push_back(Text{.data = "A subject is what you study, like Chemistry or English. Each one has a colour, and "
                                      "every class, task and exam you link to it shows in that colour.",
                              .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor})});

        // The header is the common start of the loading, empty and filled views; the branches
        // below append to it.
        std::vector<Widget> body = header;
        if (s.loading) {
          // Four placeholders stand in for the rows. They belong to the first load, as the cubit
          // never sets loading back to true.
          for (int i = 0; i < 4; ++i) body.push_back(ICalItemShimmer{});
        } else if (s.subjectItem.empty()) {
          body.push_back(Column{
              .mainAxisSize = MainAxisSize::min,
              .crossAxisAlignment = CrossAxisAlignment::center,
              .spacing = 10,
              .children = {Text{.data = kNoSubjectIcon, .style = TextStyle{.fontSize = 48}},
                           Text{.data = "No subjects yet", .style = poppinsSemiBold16(ctx)},
                           Text{.data = "Add the subjects you take this term. Classes, tasks and exams are grouped by them.",
                                .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor}),
                                .textAlign = TextAlign::center},
                           Semantics{.label = "Add a subject",
                                     .child = CustomInkWell{.onTap = [this, screen] {
                                                              this->openSheet(*screen, std::nullopt, "", SubjectCreatedSource::empty);
                                                            },
                                                            .padding = EdgeInsets::symmetric(20, 12),
                                                            .color = kLinkColor,
                                                            .borderRadius = BorderRadius::circular(12),
                                                            .child = Text{.data = "Add a subject",
                                                                          .style = poppinsSemiBold14(ctx).merge({.color = Color{0xFFFFFFFF}})}}}}});
        } else {
          // Trimmed in the same way as in visibleSubjects(), so the heading, the rows and the
          // create button agree. A query of spaces counts as no search: all subjects under "Your
          // subjects" and no create button.
          const std::string query = model::trim(s.searchQuery);
          // The controller is a member of the cubit, so the typed text survives rebuilds of this
          // widget. The field holds its address, and the captured shared_ptr keeps the cubit alive
          // along with the callback.
          std::vector<Widget> searchRow{Expanded{.child = Semantics{
              .label = "Search subjects",
              .child = TextField{.controller = &list->searchController,
                                 .decoration = InputDecoration{.hintText = "Search subjects"},
                                 .style = poppinsRegular14(ctx).merge({.color = colors.inputTextColor}),
                                 .onChanged = [list](const std::string& t) { list->onSearchChanged(t); }}}}};
          // Tests the raw text rather than the trimmed query, so a field holding just spaces can
          // still be cleared.
          if (!s.searchQuery.empty())
            searchRow.push_back(Semantics{.label = "Clear search",
                                          .child = CustomInkWell{.onTap = [list] { list->onClearSearch(); },
                                                                 .padding = EdgeInsets::symmetric(8, 4),
                                                                 .child = Text{.data = "✕", .style = poppinsMedium14(ctx)}}});
          body.push_back(Container{.padding = EdgeInsets::symmetric(12, 4),
                                   .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                               .borderRadius = BorderRadius::circular(12)},
                                   .child = Row{.children = searchRow}});
          body.push_back(Text{.data = query.empty() ? "Your subjects" : "Results", .style = poppinsSemiBold14(ctx)});
          const auto visible = s.visibleSubjects();
          std::vector<Widget> rows;
          for (const SubjectModel& subject : visible) {
            // Stays unset for a subject without an entry in the map, and subjectRow receives that
            // as no usage.
            std::optional<SubjectUsageModel> usage;
            if (auto it = s.usage.find(subject.id); it != s.usage.end()) usage = it->second;
            // The subject is captured by value: the loop variable refers into a local vector that
            // is gone long before the row is tapped.
            rows.push_back(subjectRow(ctx, subject, usage, [this, screen, subject] { this->openSheet(*screen, subject, "", std::nullopt); }));
          }
          // Without a query the list cannot be empty here, as the branch above has dealt with
          // having no subjects. The message quotes the trimmed query.
          if (!query.empty() && visible.empty())
            rows.push_back(Text{.data = withValue("No subject called “{}”.", query),
                                .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor})});
          // The column of rows is built once and handed to the builder as its child, so a step of
          // the 700 ms fade changes just the opacity around it.
          body.push_back(TweenAnimationBuilder{.begin = 0.0,
                                               .end = 1.0,
                                               .duration = std::chrono::milliseconds(700),
                                               .builder = [](BuildContext&, double v, const Widget& child) -> Widget {
                                                 return Opacity{.opacity = v, .child = child};
                                               },
                                               .child = Column{.mainAxisSize = MainAxisSize::min,
                                                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                               .spacing = 10,
                                                               .children = rows}});
          // Offered even when some rows match: "che" lists "Chemistry" and still shows “Create
          // “che””, because a partial match need not be the subject wanted.
          if (!query.empty()) {
            const std::string title = withValue("Create “{}”", query);
            body.push_back(Semantics{
                .label = title,
                .child = CustomInkWell{
                    .onTap = [this, screen, query] { this->openSheet(*screen, std::nullopt, query, SubjectCreatedSource::search); },
                    .padding = EdgeInsets::symmetric(14, 12),
                    .borderColor = kLinkColor,
                    .borderRadius = BorderRadius::circular(14),
                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                    .crossAxisAlignment = CrossAxisAlignment::start,
                                    .children = {Text{.data = title, .style = poppinsSemiBold14(ctx).merge({.color = kLinkColor})},
                                                 Text{.data = "Picks the next free colour",
                                                      .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})}}}}});
          }
        }
        // The scroll view uses ScrollPhysics::always so that a list shorter than the screen can
        // still be pulled down to refresh.
        return Container{
            .color = colors.backgroundColor,
            .child = SafeArea{.child = RefreshIndicator{
                                  .onRefresh = []() -> Task<void> {
                                    // The pull can end after the route has gone, hence the check
                                    // before the lookup.
                                    if (sl().isRegistered<ManageSubjectScreenCubit>()) manageSubjectScreenCubit()->onRefresh();
                                    // The task ends once the reload has been launched, not when
                                    // the subjects arrive; the rows change later, when the cubit
                                    // emits its next state.
                                    co_return;
                                  },
                                  .child = SingleChildScrollView{.physics = ScrollPhysics::always,
                                                                 .padding = EdgeInsets{20, 12, 20, 40},
                                                                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                 .spacing = 14,
                                                                                 .children = body}}}}};
      }};
}

}  // namespace plannora
