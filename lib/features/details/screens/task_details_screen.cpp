/*
 * Draws the details page of one task and passes the user's actions to a TaskDetailsScreenCubit.
 * The widget's item is loaded into the cubit at the start and whenever it changes; the cards are
 * then built from the cubit's state, apart from the notes, which come from the widget. Taps on
 * progress, completion and subtasks call the cubit, and the state it emits redraws the page. The
 * subtask form reports back through onAction into updateSubtask. The cubit has to be registered
 * under cubitName before the page is built, otherwise only the background is drawn.
 */
#include "lib/features/details/screens/task_details_screen.h"

#include <cmath>

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/details/details_widgets.h"
#include "lib/design/widgets/other/custom_slider_view_v3.h"
#include "lib/design/widgets/other/family_connect_tag_view.h"
#include "lib/design/widgets/other/pomodoro_timer_view_v3.h"
#include "lib/features/details/details_dependencies.h"
#include "lib/features/details/edit_scope.h"
#include "lib/features/details/screens/subtask_form_screen.h"
#include "lib/features/details/task_details_screen_cubit.h"
#include "lib/features/details/task_status_banner.h"
#include "lib/features/details/widgets/celebration_overlay.h"
#include "lib/features/details/widgets/subtask_container_view.h"
#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

const Color kCompleted{0xFF22C55E};
const Color kOverdue{0xFFE5484D};
const Color kDueSoon{0xFFF59E0B};

// Asks before it gets, so an unregistered name gives null instead of a failed lookup. The four
// methods of the page that call this test the result before using it.
std::shared_ptr<TaskDetailsScreenCubit> cubitNamed(const std::string& name) {
  return sl().isRegistered<TaskDetailsScreenCubit>(name) ? sl().get<TaskDetailsScreenCubit>(name) : nullptr;
}

// The subtask form's state holder of the same page: its name ends in the page's tag as the
// details state holder's does.
std::string subtaskFormCubitName(const std::string& detailsCubitName) {
  // Swaps the prefix and keeps the tag: kTaskDetailsCubitName followed by "-7" becomes
  // kSubtaskFormCubitName followed by "-7". A name that does not start with the expected prefix
  // has no tag to carry over and gives an empty name.
  const std::string prefix = kTaskDetailsCubitName;
  if (!detailsCubitName.starts_with(prefix)) return {};
  return kSubtaskFormCubitName + detailsCubitName.substr(prefix.size());
}

// One colour serves the icon, the text and, at a tenth of its opacity, the background, so a caller
// picks a single tone. The radius of 100 is far more than half the chip's height, which makes the
// ends fully round.
Widget chip(BuildContext& context, std::optional<IconData> icon, const std::string& text, Color color) {
  std::vector<Widget> children;
  if (icon) children.push_back(Icon{.icon = *icon, .size = 13, .color = color});
  children.push_back(Text{.data = text, .style = poppinsMedium12(context).merge({.color = color})});
  return Container{.padding = EdgeInsets::symmetric(9, 4),
                   .decoration = BoxDecoration{.color = color.withOpacity(0.1), .borderRadius = BorderRadius::circular(100)},
                   .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 4, .children = children}};
}

// The type of the task comes first; with type none the line names the subject instead.
std::string typeLabel(const ScheduleItem& task) {
  if (task.metaData.type != AllScheduleTaskType::none) return capitalizeFirstWord(std::string(label(task.metaData.type)));
  return task.subject.name;
}

// The task card: title and kind chips, its type, date and due time, who added it, and the
// overdue or due-soon line.
Widget taskCard(BuildContext& context, const ScheduleItem& task) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> chips{EntityTypeDisplayContainer{.text = "Task"}};
  if (repeats(task)) chips.push_back(chip(context, detail_icons::kRepeat, "Recurring", Color{0xFF7B5FC4}));
  std::vector<Widget> rows{
      Text{.data = task.metaData.title.empty() ? task.subject.name : task.metaData.title,
           .style = poppinsBold20(context).merge({.color = colors.textColor})},
      Wrap{.spacing = 6, .runSpacing = 6, .children = chips},
      Text{.data = typeLabel(task), .style = poppinsMedium13(context).merge({.color = colors.secondaryTextColor})}};
  // The two chips are independent: a startTime that does not parse drops only the date, and a task
  // without a due time drops only the clock. With an empty startTime the whole row is left out,
  // whatever taskDueTime would return.
  if (!task.startTime.empty()) {
    std::vector<Widget> when;
    // Converted to local time before formatting, so the chip names the user's own day: 22:30 UTC
    // on the 14th is 00:30 on the 15th at UTC+2.
    if (auto start = DateTime::tryParse(task.startTime))
      when.push_back(chip(context, detail_icons::kCalendar, DateFormat("EEE, d MMM").format(start->toLocal()), Color{0xFF0093F4}));
    if (auto due = taskDueTime(task))
      when.push_back(chip(context, detail_icons::kClock, DateFormatterUtil::userPreferTimeFormat(due->toLocal()), Color{0xFF0093F4}));
    rows.push_back(Wrap{.spacing = 6, .runSpacing = 6, .children = when});
  }
  // Both the metadata and its name are tested, so a parent without a name does not leave an empty
  // tag on the card.
  if (task.parentMetadata && !task.parentMetadata->name.empty())
    rows.push_back(FamilyConnectTagView{.name = task.parentMetadata->name});
  // An empty banner means there is nothing to warn about, and no row is added. The colour is
  // chosen from overDue and not from the text. The clock is read during the build, so the wording
  // is as recent as the last redraw.
  if (const std::string banner = taskStatusBanner(task, DateTime::now()); !banner.empty()) {
    const Color tone = task.overDue ? kOverdue : kDueSoon;
    rows.push_back(Semantics{
        .label = banner,
        .child = Container{.padding = EdgeInsets::symmetric(12, 8),
                           .decoration = BoxDecoration{.color = tone.withOpacity(0.12), .borderRadius = BorderRadius::circular(10)},
                           .child = Row{.spacing = 6,
                                        .children = {Icon{.icon = detail_icons::kWarning, .size = 16, .color = tone},
                                                     Expanded{.child = Text{.data = banner,
                                                                            .style = poppinsSemiBold12(context).merge({.color = tone})}}}}}});
  }
  return DetailsCard{.child = Column{.mainAxisSize = MainAxisSize::min,
                                     .crossAxisAlignment = CrossAxisAlignment::start,
                                     .spacing = 10,
                                     .children = rows}};
}

// Shows the same percentage as a figure and as a slider, on a scale of 0 to 100. The figure is
// rounded, so 42.5 reads "43%", while the slider gets the exact value. The green tone is decided
// on the unrounded value and needs at least 100.
Widget progressCard(BuildContext& context, const ScheduleItem& task, std::shared_ptr<TaskDetailsScreenCubit> cubit,
                    const std::string& childId) {
  const auto& colors = newDesignSystemColor(context);
  const double value = task.percentage;
  return DetailsCard{
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 12,
          .children = {Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                           .children = {Text{.data = "Progress rate", .style = poppinsSemiBold14(context).merge({.color = colors.textColor})},
                                        Text{.data = std::to_string(std::lround(value)) + "%",
                                             .style = poppinsBold16(context).merge(
                                                 {.color = value >= 100 ? kCompleted : colors.textColor})}}},
                       CustomSliderViewV3{.value = value,
                                          .onChanged = [cubit, childId](double v) {
                                            // The handler shares ownership of the cubit, so the
                                            // object still exists here, but it may have been
                                            // closed when the page went. A closed cubit is left
                                            // alone.
                                            if (!cubit->isClosed()) cubit->updatePercentage(v, childId);
                                          }}}}};
}

// The completed flag of the state's item chooses between two layouts. For a completed task the
// large green button is only a sign with an empty handler, and the underlined text below it is the
// way back. Otherwise there is one button that completes the task.
Widget actionArea(BuildContext& context, const TaskDetailsScreenState& s, std::shared_ptr<TaskDetailsScreenCubit> cubit) {
  const auto& colors = newDesignSystemColor(context);
  if (s.subjectItem.completed) {
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 8,
                  .children = {PrimaryButtonView{.onPressed = [] {}, .text = "Completed", .borderColor = kCompleted,
                                                 .backgroundColor = kCompleted},
                               Center{.child = Semantics{
                                          .label = "Mark as incomplete",
                                          .role = SemanticsRole::button,
                                          .child = CustomInkWell{
                                              .onTap = [cubit] {
                                                // The state is read at the moment of the tap and not
                                                // taken from the build, so a second tap while the
                                                // request is running sends nothing.
                                                if (cubit->state().stateEnum != TaskDetailsStateEnum::markInCompleteInProgress)
                                                  cubit->markTaskAsInComplete();
                                              },
                                              .padding = EdgeInsets::symmetric(12, 6),
                                              .child = Text{.data = "Mark as incomplete",
                                                            .style = poppinsMedium13(context).merge(
                                                                {.color = colors.textColor,
                                                                 .decoration = TextDecoration::underline})}}}}}};
  }
  return PrimaryButtonView{.onPressed = [cubit] {
                             // The same guard for the other direction, with its own progress
                             // value.
                             if (cubit->state().stateEnum != TaskDetailsStateEnum::markCompleteInProgress) cubit->markTaskAsComplete();
                           },
                           .text = "Mark as Completed"};
}

// Decides whether the overlay covers the page. One subtask that is still loading is enough,
// although the subtask containers receive the same ids; a refresh of the occurrence counts as
// well.
bool busy(const TaskDetailsScreenState& s) {
  return s.stateEnum == TaskDetailsStateEnum::inProgress || s.stateEnum == TaskDetailsStateEnum::markCompleteInProgress ||
         s.stateEnum == TaskDetailsStateEnum::markInCompleteInProgress || s.isRefreshingOccurrence || !s.loadingSubtaskIds.empty();
}

}  // namespace

// Loads the item given to the page into the cubit before the first build draws from its state. The
// item holds its progress as a fraction and the cubit is given a percentage, so 0.4 is passed as
// 40. Without a cubit nothing is loaded, and build() draws the plain background.
void TaskDetailsScreenViewState::initState() {
  if (auto cubit = cubitNamed(widget().cubitName)) {
    cubit->onScheduleItem(widget().item);
    cubit->updateInitialPercentage(widget().item.percentage * 100);
  }
}

void TaskDetailsScreenViewState::didUpdateWidget(const TaskDetailsScreen& old) {
  // A parent may rebuild the page with an equal item. Loading that again could replace completion
  // or progress that the user has changed since, so only a different item goes to the cubit, with
  // the same conversion as in initState.
  if (old.item == widget().item) return;
  if (auto cubit = cubitNamed(widget().cubitName)) {
    cubit->onScheduleItem(widget().item);
    cubit->updateInitialPercentage(widget().item.percentage * 100);
  }
}

// Opens the edit page, asking first, where needed, whether one occurrence or the whole series is
// meant. The values are copied up front because the dialog's callbacks run later, when the cubit
// may hold another state.
void TaskDetailsScreenViewState::onEdit(BuildContext& context) {
  auto cubit = cubitNamed(widget().cubitName);
  // While the occurrence is being refreshed the item in the state is about to be replaced, so no
  // edit is started from it.
  if (!cubit || cubit->state().isRefreshingOccurrence) return;
  const ScheduleItem working = cubit->state().subjectItem;
  const std::string returnPath = widget().returnPath;
  const std::string childId = widget().childId;
  BuildContext* screen = &context;
  // The choice is made from both the item as it stands in the cubit and the one the page was
  // opened with. When askScope is false, direct already holds the argument for the edit page and
  // no dialog is shown.
  const TaskEditChoice choice = chooseTaskEdit(working, widget().item, returnPath, childId);
  if (!choice.askScope) {
    auto pushed = GoRouter::of(context).push("/update-task-screen", choice.direct);
    return;
  }
  showEditScheduleDialog(
      context,
      [screen, working, returnPath] {
        // The dialog has to go before the edit page is pushed. The other way round, the pop would
        // take away the page that was just opened. The second callback keeps the same order.
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-task-screen", taskEditOnlyThis(working, returnPath));
      },
      [screen, working, returnPath, childId] {
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-task-screen", taskEditAll(working, returnPath, childId));
      },
      working);
}

// Looks the cubit up anew on each build, so the page picks up one that was registered after an
// earlier build.
Widget TaskDetailsScreenViewState::build(BuildContext& context) {
  auto cubit = cubitNamed(widget().cubitName);
  const auto& colors = newDesignSystemColor(context);
  if (!cubit) return Container{.color = colors.backgroundColor};
  const std::string childId = widget().childId;
  const std::string description = widget().item.metaData.description;
  return BlocConsumer<TaskDetailsScreenCubit>{
      .bloc = cubit,
      .listenWhen = [](const TaskDetailsScreenState& a, const TaskDetailsScreenState& b) {
        // True only for the step from not completed to completed in a success state. A task that
        // is already completed when the page starts listening does not celebrate, nor does a later
        // state in which it is still completed.
        return !a.subjectItem.completed && b.subjectItem.completed && b.stateEnum == TaskDetailsStateEnum::success;
      },
      .listener = [this, cubit](BuildContext&, const TaskDetailsScreenState&) {
        // The cubit has the last word through playConfetti. The flag then keeps the celebration
        // layer in the stack until its onFinished clears it.
        if (cubit->playConfetti()) setState([this] { celebrating_ = true; });
      },
      .builder = [this, cubit, childId, description](BuildContext& ctx, const TaskDetailsScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // This refers into the state passed to the builder, so it is good for this call only.
        // Handlers that run later keep their own copy, as openForm does with entry.
        const ScheduleItem& task = s.subjectItem;
        std::vector<Widget> body{taskCard(ctx, task)};
        // With a childId the timer and the progress card are left out, and so are the subtask
        // lists further down; the completion button and the notes stay.
        if (childId.empty()) {
          body.push_back(PomodoroTimerViewV3{.onStart = [&ctx] { auto pushed = GoRouter::of(ctx).push("/pomodoro-timer-screen"); }});
          body.push_back(progressCard(ctx, task, cubit, childId));
        }
        body.push_back(actionArea(ctx, s, cubit));
        if (!description.empty()) body.push_back(DetailsNotesCard{.text = description});
        std::vector<Widget> subtasks;
        // The subtask form opens as a sheet and hands what it saved or deleted back here.
        const std::string formCubit = subtaskFormCubitName(widget().cubitName);
        // Works in two steps: the outer call fixes the entry and the flag for one list, and the
        // function it returns receives the tapped subtask, or none for a new one. That way
        // openForm(task, false) and openForm(series, true) share everything else.
        auto openForm = [&ctx, cubit, formCubit](const ScheduleItem& entry, bool every) {
          BuildContext* screen = &ctx;
          return [screen, cubit, formCubit, entry, every](const std::optional<SubtaskItemModel>& subtask) {
            // The form's cubit is registered separately from the page's. The form looks it up as
            // soon as it starts, so without a registration it is not opened.
            if (!sl().isRegistered<SubtaskScreenCubit>(formCubit)) return;
            openSubtaskForm(*screen, {.entry = entry,
                                      .subtask = subtask,
                                      .everyOccurrence = every,
                                      .cubitName = formCubit,
                                      .onAction = [cubit](const SubtaskActionModel& action) {
                                        // The page's cubit may have been closed by the time the
                                        // form reports; the result is then dropped.
                                        if (!cubit->isClosed()) cubit->updateSubtask(action);
                                      }});
          };
        };
        if (childId.empty()) {
          subtasks.push_back(SubtaskContainerViewV3{.entry = task,
                                                    .heading = "Subtasks (This occurrence)",
                                                    .loadingIds = s.loadingSubtaskIds,
                                                    .onToggle = [cubit](const SubtaskItemModel& st) { cubit->toggleSubtaskCompletion(st); },
                                                    .onOpenForm = openForm(task, false)});
          if (repeats(task)) {
            // The second list takes its content from userSchedule but the id and scheduleId from
            // this occurrence, because the form sends entry.id when it creates a subtask. For the
            // occurrence "occ-1", a subtask added in either list is therefore created under
            // "occ-1". Without a userSchedule the list starts from an empty item that has just
            // these two ids.
            ScheduleItem series = task.userSchedule ? *task.userSchedule : ScheduleItem::empty;
            series = series.copyWith({.id = task.id, .scheduleId = task.scheduleId});
            subtasks.push_back(SubtaskContainerViewV3{.entry = series,
                                                      .heading = "Subtasks - every occurrence",
                                                      .everyOccurrence = true,
                                                      .loadingIds = s.loadingSubtaskIds,
                                                      .onToggle = [cubit](const SubtaskItemModel& st) { cubit->toggleSubtaskCompletion(st); },
                                                      .onOpenForm = openForm(series, true)});
          }
        }
        body.push_back(DetailsCard{
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = [&] {
                  // The number of lists varies, so the children are put together by a lambda that
                  // runs at once: the heading, then no list with a childId, one for a single task,
                  // or two for a repeating one.
                  std::vector<Widget> c{Row{.spacing = 6,
                                            .children = {Text{.data = "Subtasks", .style = poppinsSemiBold15(ctx).merge({.color = colors.textColor})},
                                                         Tooltip{.message = "Break this task into smaller steps to manage larger "
                                                                            "assignments and track your progress.",
                                                                 .triggerMode = TooltipTriggerMode::tap,
                                                                 .child = Icon{.icon = detail_icons::kInfo, .size = 16,
                                                                               .color = colors.secondaryTextColor}}}}};
                  for (auto& w : subtasks) c.push_back(w);
                  return c;
                }()}});
        // Empty space after the last card, so that it can be scrolled up clear of the bottom edge.
        body.push_back(SizedBox{.height = 150});
        // The header is the first child of the scroll view, so it moves with the content. It stays
        // outside the padding of 16 given to the cards, which lets the photo reach both sides.
        Widget header = DetailsHeader{
            .photo = task.subject.photo,
            .height = 150,
            .top = DetailsAppBarViewV2{.showEditButton = true, .onEdit = [this, &ctx] { onEdit(ctx); }},
            .bottom = Text{.data = capitalizeFirstWord(task.subject.name),
                           .style = poppinsBold22(ctx).merge({.color = Colors::white}),
                           .maxLines = 1,
                           .overflow = TextOverflow::ellipsis}};
        // Later layers lie on top of earlier ones: the page, then the busy overlay, then the
        // celebration. Both overlays fill the page, so neither shifts its layout when it comes or
        // goes.
        std::vector<Widget> layers{Positioned::fill(Container{
            .color = colors.backgroundColor,
            .child = SingleChildScrollView{
                .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                .children = {header, Padding{.padding = EdgeInsets{16, 16, 16, 0},
                                                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 14,
                                                                             .children = body}}}}}})};
        if (busy(s)) layers.push_back(Positioned::fill(DetailsBusyOverlay{}));
        if (celebrating_)
          layers.push_back(Positioned::fill(CelebrationOverlay{.onFinished = [this] {
            // The animation can finish after the page has left the tree, when setState is no
            // longer allowed, so mounted() is tested first.
            if (mounted()) setState([this] { celebrating_ = false; });
          }}));
        return Stack{.fit = StackFit::expand, .children = layers};
      }};
}

}  // namespace plannora
