/*
 * Draws the details page of one class or exam and decides where its edit button leads. The state
 * object looks its cubit up by name in each method, hands it the entry, and redraws from the
 * cubit's state through the helpers in the unnamed namespace. Taps go the other way: an edit
 * passes through chooseClassEdit, which picks a route or asks for the scope first, and a score
 * goes from the bottom sheet to the cubit. While an occurrence is being refreshed, edits are
 * ignored and a busy overlay covers the page.
 */
#include "lib/features/details/screens/class_details_screen.h"

#include <initializer_list>

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/details/details_widgets.h"
#include "lib/design/widgets/other/family_connect_tag_view.h"
#include "lib/features/details/edit_scope.h"
#include "lib/features/details/exam_score_rules.h"
#include "lib/features/details/subject_details_screen_cubit.h"
#include "lib/features/details/widgets/score_bottom_sheet_view.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// Asks the locator whether the name is registered before fetching, and gives null if it is not.
// Callers have to check: without a cubit the screen draws just its background and the other
// methods do nothing.
std::shared_ptr<SubjectDetailsScreenCubit> cubitNamed(const std::string& name) {
  return sl().isRegistered<SubjectDetailsScreenCubit>(name) ? sl().get<SubjectDetailsScreenCubit>(name) : nullptr;
}

bool isExam(const ScheduleItem& e) { return e.entityType == ScheduleItemType::exam; }

// The entry's own title under its subject: an exam's module (else its title or name), a
// class's name (else its title, else the module, where the class form keeps the class name).
std::string displayTitle(const ScheduleItem& e) {
  const auto& m = e.metaData;
  // Pointers let the two orders share one loop without copying texts. An exam with an empty module
  // and the title Finals gives Finals, whatever its name holds; if all three are empty, the result
  // is an empty string.
  for (const std::string* text : isExam(e) ? std::initializer_list<const std::string*>{&m.module, &m.title, &m.name}
                                           : std::initializer_list<const std::string*>{&m.name, &m.title, &m.module})
    if (!text->empty()) return *text;
  return {};
}

std::string timeText(const std::string& text) {
  // Text that is no date gives an empty optional, and the empty string returned then lets heroCard
  // leave the end time out.
  auto t = DateTime::tryParse(text);
  return t ? DateFormatterUtil::userPreferTimeFormat(t->toLocal()) : std::string();
}

// One StudyInfoItemWidget row: icon, label, value; an optional tap on the value.
Widget infoRow(BuildContext& context, IconData icon, const std::string& label, const std::string& value,
               std::function<void()> onTap = {}) {
  const auto& colors = newDesignSystemColor(context);
  const ui::Color valueColor = onTap ? ui::Color{0xFF0093F4} : colors.textColor;
  Widget valueText = Text{.data = value,
                          .style = poppinsMedium13(context).merge(TextStyle{.color = valueColor}),
                          .maxLines = 2,
                          .overflow = TextOverflow::ellipsis};
  if (onTap) valueText = CustomInkWell{.onTap = std::move(onTap), .child = valueText};
  return Row{.crossAxisAlignment = CrossAxisAlignment::center,
             .spacing = 10,
             .children = {Container{.alignment = Alignment::center(),
                                    .decoration = BoxDecoration{.color = ui::Color{0x1A0093F4}, .borderRadius = BorderRadius::circular(10)},
                                    .width = 34,
                                    .height = 34,
                                    .child = Icon{.icon = icon, .size = 18, .color = ui::Color{0xFF0093F4}}},
                          Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::start,
                                                   .spacing = 2,
                                                   .children = {Text{.data = label,
                                                                     .style = poppinsRegular11(context).merge({.color = colors.secondaryTextColor})},
                                                                valueText}}}}};
}

// Builds the card as a growing list of rows. The title row with the edit button is always there;
// the others are added in display order just when their data exists, so an entry with few details
// gives a short card.
Widget heroCard(BuildContext& context, const SubjectDetailsScreenState& s, std::function<void()> onEdit) {
  const auto& colors = newDesignSystemColor(context);
  const ScheduleItem& e = s.subjectItem;
  const auto& m = e.metaData;
  const std::string kind = isExam(e) ? std::string(label(m.type)) : s.taughtSessionName;
  std::vector<Widget> rows{Row{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .children = {Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::start,
                                            .spacing = 4,
                                            .children = {Text{.data = e.subject.name, .style = poppinsBold20(context).merge({.color = colors.textColor})},
                                                         Text{.data = displayTitle(e),
                                                              .style = poppinsMedium13(context).merge({.color = colors.secondaryTextColor})}}}},
                   Semantics{.label = "Edit",
                             .role = SemanticsRole::button,
                             .child = CustomInkWell{.onTap = std::move(onEdit),
                                                    .padding = EdgeInsets::all(6),
                                                    .child = Icon{.icon = detail_icons::kEdit, .size = 20, .color = colors.textColor}}}}}};
  if (!kind.empty()) rows.push_back(Row{.children = {EntityTypeDisplayContainer{.text = kind}}});
  // The start decides over the whole row: if it can't be parsed, neither date nor time is shown.
  // An unreadable end merely drops the dash and the second time. With English names, a local start
  // on 12 March 2025 gives Wed, 12 Mar followed by the time.
  if (auto start = DateTime::tryParse(e.startTime)) {
    std::string when = timeText(e.startTime);
    if (const std::string end = timeText(e.endTime); !end.empty()) when += " – " + end;
    rows.push_back(Row{.spacing = 8,
                       .children = {Icon{.icon = detail_icons::kCalendar, .size = 16, .color = colors.secondaryTextColor},
                                    Text{.data = DateFormat("EEE, dd MMM").format(start->toLocal()) + "  ·  " + when,
                                         .style = poppinsMedium13(context).merge({.color = colors.textColor})}}});
  }
  if (e.parentMetadata && !e.parentMetadata->name.empty()) rows.push_back(FamilyConnectTagView{.name = e.parentMetadata->name});
  if (!m.onlineUrl.empty()) {
    // The tap comes after this function has returned, so the handler needs its own copy; m refers
    // into the state passed to the builder.
    const std::string url = m.onlineUrl;
    rows.push_back(infoRow(context, detail_icons::kLink, m.platformName.empty() ? "Link" : m.platformName, url, [url] {
      spawn(clock().executor(), Utils::openUrl(url, LaunchMode::externalApplication), "open class link");
    }));
  }
  if (m.duration != 0) rows.push_back(infoRow(context, detail_icons::kTimer, "Durations", std::to_string(m.duration) + " minutes"));
  if (!m.teacher.empty()) rows.push_back(infoRow(context, detail_icons::kPerson, "Teacher Name", m.teacher));
  if (!m.teacherEmail.empty()) {
    const std::string mail = "mailto:" + m.teacherEmail;
    rows.push_back(infoRow(context, detail_icons::kMail, "Teacher Email", m.teacherEmail, [mail] {
      spawn(clock().executor(), Utils::openUrl(mail, LaunchMode::externalApplication), "write to teacher");
    }));
  }
  if (!m.seat.empty()) rows.push_back(infoRow(context, detail_icons::kSeat, "Seat", m.seat));
  // Room and building are joined when both exist: 12 and East give "12, East". If just one is set
  // it stands without a comma, and with neither the row is left out.
  std::string place = m.room;
  if (!m.building.empty()) place = place.empty() ? m.building : place + ", " + m.building;
  if (!place.empty()) rows.push_back(infoRow(context, detail_icons::kPlace, "Location", place));
  return DetailsCard{.child = Column{.mainAxisSize = MainAxisSize::min,
                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .spacing = 12,
                                     .children = rows}};
}

// Shows a single button while no score is stored and the score card otherwise. Both lead to the
// same callback, which can be moved in either place because the first branch returns.
Widget scoreCard(BuildContext& context, const ScheduleItem& e, std::function<void()> openSheet) {
  const auto& colors = newDesignSystemColor(context);
  if (e.metaData.score.empty())
    return PrimaryButtonView{.onPressed = std::move(openSheet), .text = "Add Score"};
  const ScoreDisplay shown = scoreDisplay(e.metaData.scoreType.value, e.metaData.score);
  return DetailsCard{
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                   .children = {Expanded{.child = Column{
                                             .mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 4,
                                             .children = {Text{.data = "Exam Score",
                                                               .style = poppinsSemiBold14(context).merge({.color = colors.secondaryTextColor})},
                                                          Text::rich(TextSpan{.children = {TextSpan{.text = shown.main,
                                                                                                    .style = poppinsBold32(context)},
                                                                                           TextSpan{.text = shown.suffix,
                                                                                                    .style = poppinsSemiBold16(context)}}},
                                                                     TextStyle{.color = colors.textColor})}}},
                                PrimaryButtonViewV2{.onPressed = std::move(openSheet), .text = "Edit"}}}};
}

Widget dueItem(BuildContext& context, const ScheduleItem& task, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  std::string line = task.subject.name;
  if (task.metaData.type != AllScheduleTaskType::none) line += " · " + std::string(label(task.metaData.type));
  std::string due;
  // Without a readable start the due text stays empty, and the third line remains in the column
  // without words. A local start on 3 April 2025 reads "Due Apr 3, 2025".
  if (auto start = DateTime::tryParse(task.startTime)) due = "Due " + DateFormat("MMM d, yyyy").format(start->toLocal());
  return Semantics{
      .label = task.metaData.title,
      .role = SemanticsRole::button,
      .child = CustomInkWell{
          .onTap = std::move(onTap),
          .padding = EdgeInsets::all(12),
          .color = colors.cardColor,
          .borderRadius = BorderRadius::circular(12),
          .child = Column{.mainAxisSize = MainAxisSize::min,
                          .crossAxisAlignment = CrossAxisAlignment::start,
                          .spacing = 3,
                          .children = {Text{.data = task.metaData.title, .style = poppinsSemiBold14(context).merge({.color = colors.textColor})},
                                       Text{.data = line, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})},
                                       Text{.data = due, .style = poppinsMedium12(context).merge({.color = ui::Color{0xFF0093F4}})}}}}};
}

}  // namespace

// Builds the arguments for editing a single occurrence. The item stays the occurrence itself, but
// its academic year, days and term come from the series record when there is one, and from the
// entry itself otherwise.
UpdateScheduleScreenRouteArguments classEditOnlyThis(const ScheduleItem& e, const std::string& taughtSessionName,
                                                     const std::string& returnPath, const std::string& childId) {
  const ScheduleItem& source = e.userSchedule ? *e.userSchedule : e;
  ScheduleItem entry = e.copyWith({.academicYearId = source.academicYearId, .days = source.days, .termId = source.termId});
  return {.scheduleItem = entry, .thisOccurrenceOnly = true, .text = taughtSessionName, .returnPath = returnPath, .childId = childId};
}

UpdateScheduleScreenRouteArguments classEditAll(const ScheduleItem& e, const std::string& taughtSessionName,
                                                const std::string& returnPath, const std::string& childId) {
  // The series record goes along: a save that has to send times puts them on the series' own
  // first day, not on the day of the occurrence the editor was opened from.
  return {.scheduleItem = seriesCarrying(e).copyWith({.userSchedule = e.userSchedule}), .thisOccurrenceOnly = false,
          .text = taughtSessionName, .returnPath = returnPath, .childId = childId};
}

// The order of the checks matters. An exam leaves first, so its repetition is never looked at. A
// class that does not repeat is edited as a single occurrence, a repeating one without a series
// record goes to the editor as a whole, and only a repeating one with its record makes the user
// choose the scope.
ClassEditChoice chooseClassEdit(const ScheduleItem& e, const std::string& taughtSessionName, const std::string& returnPath,
                                const std::string& childId) {
  // The arguments travel in a std::any, which gives a value back only as its exact type. The exam
  // route therefore has to read RouteArguments<ScheduleItem>, while the class route reads
  // UpdateScheduleScreenRouteArguments.
  if (isExam(e)) return {.route = "/update-exam-screen", .arguments = RouteArguments<ScheduleItem>{.data = e, .text = returnPath}};
  if (!repeats(e))
    return {.route = "/update-class-screen-route", .arguments = classEditOnlyThis(e, taughtSessionName, returnPath, childId)};
  // With no series record to refer to, the entry's own id serves as the schedule id: an entry with
  // the id cls-7 is sent with the scheduleId cls-7.
  if (!e.userSchedule)
    return {.route = "/update-class-screen-route",
            .arguments = UpdateScheduleScreenRouteArguments{.scheduleItem = e.copyWith({.scheduleId = e.id}),
                                                            .thisOccurrenceOnly = false,
                                                            .text = "",
                                                            .returnPath = returnPath}};
  // The arguments stay empty because they depend on the user's answer; onEdit builds them in the
  // dialog's callbacks.
  return {.askScope = true, .route = "/update-class-screen-route"};
}

// Hands the entry over before setting up the listener and asking for data, so both start after the
// cubit has been told which entry it shows.
void ClassDetailsScreenViewState::initState() {
  auto cubit = cubitNamed(widget().cubitName);
  if (!cubit) return;
  cubit->getPersonalisedSettingsNameInitialValue();
  cubit->onScheduleItem(widget().item);
  cubit->initSubjectDetailsUpdateListener();
  cubit->getData();
}

// Rebuilds of the parent lead here too, so an unchanged entry is filtered out; otherwise the cubit
// would be given the same entry again each time. The listener and the first load belong to
// initState and are not repeated.
void ClassDetailsScreenViewState::didUpdateWidget(const ClassDetailsScreen& old) {
  if (old.item == widget().item) return;
  if (auto cubit = cubitNamed(widget().cubitName)) cubit->onScheduleItem(widget().item);
}

void ClassDetailsScreenViewState::onEdit(BuildContext& context) {
  auto cubit = cubitNamed(widget().cubitName);
  // During a refresh the entry may be about to be replaced, so an edit begun now could carry
  // outdated data. The tap is dropped, not queued.
  if (!cubit || cubit->state().isRefreshingOccurrence) return;
  // Copies, not references: the dialog's callbacks run after this method has returned, and by then
  // the cubit may hold another state.
  const ScheduleItem e = cubit->state().subjectItem;
  const std::string name = cubit->state().taughtSessionName;
  const std::string returnPath = widget().returnPath;
  const std::string childId = widget().childId;
  const ClassEditChoice choice = chooseClassEdit(e, name, returnPath, childId);
  if (!choice.askScope) {
    auto pushed = GoRouter::of(context).push(choice.route, choice.arguments);
    return;
  }
  // The callbacks keep the context by pointer, so it has to outlive the dialog.
  BuildContext* screen = &context;
  showEditScheduleDialog(
      context,
      [screen, e, name, returnPath, childId] {
        // The dialog has to be closed before the editor is pushed. In the reverse order the pop
        // would take off the editor just opened and leave the dialog standing.
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-class-screen-route", classEditOnlyThis(e, name, returnPath, childId));
      },
      [screen, e, name, returnPath, childId] {
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-class-screen-route", classEditAll(e, name, returnPath, childId));
      },
      e);
}

void ClassDetailsScreenViewState::openScoreSheet(BuildContext& context) {
  auto cubit = cubitNamed(widget().cubitName);
  if (!cubit) return;
  const auto& m = cubit->state().subjectItem.metaData;
  // A stored type of none has its own model; other types are found through their wire text. The
  // stored score goes along as well, so one sheet serves both adding and changing a score.
  openCustomBottomSheet(context,
                        ScoreBottomSheetViewV2{.storedScore = m.score,
                                               .storedType = m.scoreType.value == ScoreType::none ? noneScoreType()
                                                                                                  : scoreTypeFromWire(std::string(wireString(m.scoreType.value))),
                                               .onSave = [cubit](const ScoreTypeModel& type, const std::string& grade,
                                                                 const std::string& score, const std::string& total) {
                                                 // The captured shared pointer keeps the cubit object
                                                 // alive as long as the sheet holds this callback,
                                                 // but the cubit may have been closed meanwhile; the
                                                 // score is then dropped.
                                                 if (!cubit->isClosed()) cubit->onScoreSave(type, grade, score, total);
                                               }},
                        {.isScrollControlled = true});
}

Widget ClassDetailsScreenViewState::build(BuildContext& context) {
  auto cubit = cubitNamed(widget().cubitName);
  const auto& colors = newDesignSystemColor(context);
  if (!cubit) return Container{.color = colors.backgroundColor};
  return BlocBuilder<SubjectDetailsScreenCubit>{
      .bloc = cubit,
      .builder = [this, cubit](BuildContext& ctx, const SubjectDetailsScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const ScheduleItem& e = s.subjectItem;
        std::vector<Widget> body;
        // An empty entry gets no card, and so no edit button either.
        if (!(e == ScheduleItem::empty)) body.push_back(heroCard(ctx, s, [this, &ctx] { onEdit(ctx); }));
        if (!e.metaData.note.empty()) body.push_back(DetailsNotesCard{.text = e.metaData.note});
        if (isExam(e)) body.push_back(scoreCard(ctx, e, [this, &ctx] { openScoreSheet(ctx); }));
        body.push_back(Text{.data = isExam(e) ? std::string("Revision Tasks") : "Tasks due for " + e.subject.name,
                            .style = poppinsSemiBold16(ctx).merge({.color = colors.textColor})});
        const std::string returnPath = widget().returnPath;
        for (const ScheduleItem& task : s.todayTasks) {
          BuildContext* screen = &ctx;
          // The task page is pushed beneath the present location, so the screen works under
          // different parent routes: at /home/subject-details-screen the target is
          // /home/subject-details-screen/task-details-screen. If the router has no current state,
          // the return path serves as the base.
          const std::string here = GoRouter::of(ctx).currentState() ? GoRouter::of(ctx).currentState()->matchedLocation : returnPath;
          // The task is copied into the handler, because the loop variable refers to an element of
          // a state that may be replaced before the tap.
          body.push_back(dueItem(ctx, task, [screen, task, here] {
            auto pushed = GoRouter::of(*screen).push(here + "/task-details-screen", RouteArguments<ScheduleItem>{.data = task});
          }));
        }
        if (isExam(e))
          body.push_back(PrimaryButtonViewV2{.onPressed = [&ctx] { auto pushed = GoRouter::of(ctx).push("/add-new-event-screen", 0); },
                                             .text = "Add revision task"});
        body.push_back(SizedBox{.height = 60});
        // The app bar's edit button is switched off, as the hero card carries its own. The header
        // sits outside the padded column below, so it is not inset by the 16 that surrounds the
        // cards.
        Widget header = DetailsHeader{.photo = e.subject.photo,
                                      .height = 150,
                                      .top = DetailsAppBarViewV2{.showEditButton = false},
                                      .bottom = Text{.data = capitalizeFirstWord(e.subject.name),
                                                     .style = poppinsBold22(ctx).merge({.color = Colors::white}),
                                                     .maxLines = 1,
                                                     .overflow = TextOverflow::ellipsis}};
        std::vector<Widget> layers{Positioned::fill(Container{
            .color = colors.backgroundColor,
            .child = SingleChildScrollView{
                .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                .children = {header, Padding{.padding = EdgeInsets{16, 16, 16, 0},
                                                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 14,
                                                                             .children = body}}}}}})};
        // Added last so that it lies above the page. The refresh flag is the same one onEdit
        // tests, so edits are refused while the overlay is showing for a refresh.
        if (s.stateEnum == SubjectDetailsStateEnum::inProgress || s.isRefreshingOccurrence)
          layers.push_back(Positioned::fill(DetailsBusyOverlay{}));
        return Stack{.fit = StackFit::expand, .children = layers};
      }};
}

}  // namespace plannora
