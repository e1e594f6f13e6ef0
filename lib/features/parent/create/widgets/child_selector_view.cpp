/*
 * Shows the parent's students as cards and answers the one picked. The state seeds its list from
 * the shared notifier, fetches a fresh one, writes that back to the notifier and rebuilds;
 * ensureSelection runs after each change of the list, so that selectedId_ names a student in it
 * unless it is empty. A tap on a card only moves selectedId_; the route closes with a student on
 * Continue, or with none on Cancel or close. The two functions at the end wrap the same view in a
 * page or a sheet.
 */
#include "lib/features/parent/create/widgets/child_selector_view.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/icon_points.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/route.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {


// Picks the palette slot for a student: the stored one if the notifier is registered and has an
// entry, else the place in the list. Without a stored slot the third student gets slot 2, and the
// colour changes if the list order does.
int colorSlotOf(const std::string& childId, std::size_t position) {
  if (auto colours = sl().getIfRegistered<StudentColorChangedNotifier>())
    if (auto stored = colours->storedIndexFor(childId)) return *stored;
  return static_cast<int>(position);
}

}  // namespace

// The order matters: the wanted id is set before ensureSelection tests it against the known list,
// and that list is in place before fetch, which reads it to decide on the spinner.
void ChildSelectorViewState::initState() {
  selectedId_ = widget().initialStudentId;
  if (auto known = sl().getIfRegistered<ChildDataChangedNotifier>()) {
    students_ = known->value();
    ensureSelection();
  }
  fetch();
}

// Keeps a selection that is still listed. With students a and b, a selection of c becomes a, while
// b stays b.
void ChildSelectorViewState::ensureSelection() {
  // An empty list leaves the id alone, so the caller's initial student can still match once the
  // fetch brings the list.
  if (students_.empty()) return;
  for (const Children& s : students_)
    if (s.childId == selectedId_) return;
  selectedId_ = students_.front().childId;
}

// Starts a load, from initState and again from Retry. Without a registered use case it changes
// nothing, and the list already known stays.
void ChildSelectorViewState::fetch() {
  if (!sl().isRegistered<GetAllChildrenUseCase>()) return;
  // The spinner is for an empty list only; known cards stay on screen while the newer list is
  // fetched.
  loading_ = students_.empty();
  error_ = false;
  // Asked only of a mounted state, as fetch also runs from initState, ahead of the first build.
  if (mounted()) setState();
  launch("child selector: fetch", load());
}

// Launched by this state, which cancels it on dispose: `this` is alive whenever it resumes.
Task<void> ChildSelectorViewState::load() {
  // The use case and its parameter are locals of the coroutine, so they live in its frame until
  // the answer arrives, even if the call keeps a reference to the parameter.
  auto useCase = sl().get<GetAllChildrenUseCase>();
  const NoParams none;
  Result<ParentChildrenData> answer = co_await useCase->call(none);
  loading_ = false;
  if (!answer) {
    // A failed refresh over a known list is silent: the cards stay and no error is shown.
    error_ = students_.empty();
  } else {
    // The answer replaces the list outright, so a student missing from it disappears. The notifier
    // gets the same list, which then seeds the next view that opens.
    students_ = answer->data;
    if (auto known = sl().getIfRegistered<ChildDataChangedNotifier>()) known->setValue(students_);
    ensureSelection();
  }
  setState();
}

// Builds one card. The position is the student's place in students_ and serves only as the
// fallback for the colour.
Widget ChildSelectorViewState::card(BuildContext& context, const Children& child, std::size_t position) {
  const ParentPortalColors& c = parentPortalColors(context);
  const StudentColor& colour = studentColor(colorSlotOf(child.childId, position));
  const bool selected = child.childId == selectedId_;
  const std::string name = child.getChildName();
  // The two sides are different widget types, so each is wrapped in Widget to give the conditional
  // one common type.
  Widget avatar = child.profilePicture.empty()
                      ? Widget(Center{.child = Text{.data = studentInitials(name), .style = poppinsSemiBold15(context).merge({.color = colour.ink})}})
                      : Widget(CustomImageView{.imagePath = child.profilePicture, .width = 44, .height = 44,
                                               .radius = BorderRadius::circular(22)});
  std::vector<Widget> lines{Text{.data = name, .style = poppinsSemiBold15(context).merge({.color = c.ink}), .maxLines = 1,
                                 .overflow = TextOverflow::ellipsis}};
  // Added only when there is text, so that a student without a grade or school has no blank line
  // in the card.
  if (const std::string school = child.gradeAndSchoolLabel(); !school.empty())
    lines.push_back(Text{.data = school, .style = poppinsRegular12(context).merge({.color = c.inkSecondary})});
  // A count of zero leaves the whole row out, colour dots included.
  if (child.subjectCount > 0) {
    std::vector<Widget> row;
    // Draws at most two dots, or fewer if fewer colours are given: 5 subjects with 3 colours show
    // 2 dots and "5 subjects".
    for (std::size_t i = 0; i < child.subjectColors.size() && i < 2; ++i)
      row.push_back(Container{.decoration = BoxDecoration{.color = ui::Color{Utils::hexToColor(child.subjectColors[i]).value},
                                                          .shape = BoxShape::circle},
                              .width = 8,
                              .height = 8});
    row.push_back(Text{.data = std::to_string(child.subjectCount) + (child.subjectCount == 1 ? " subject" : " subjects"),
                       .style = poppinsRegular12(context).merge({.color = c.inkMuted})});
    lines.push_back(Row{.spacing = 4, .children = std::move(row)});
  }
  std::vector<Widget> row{Container{.decoration = BoxDecoration{.color = colour.tint, .shape = BoxShape::circle},
                                    .width = 44,
                                    .height = 44,
                                    .clipBehavior = Clip::antiAlias,
                                    .child = std::move(avatar)},
                          Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 2, .children = std::move(lines)}}};
  if (selected) row.push_back(Icon{.icon = IconData{icon_points::kCheckCircle}, .size = 22, .color = c.accent});
  // The handler keeps its own copy of the id, because child refers to an entry of students_, which
  // a fetch can replace before the tap.
  const std::string id = child.childId;
  return Semantics{.label = name,
                   .role = SemanticsRole::button,
                   .selected = selected,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = [this, id] {
                                              selectedId_ = id;
                                              setState();
                                            },
                                            .child = Container{.padding = EdgeInsets::all(14),
                                                               .decoration = BoxDecoration{.color = c.surface,
                                                                                           .border = Border::all(selected ? c.accent : c.cardBorder,
                                                                                                                 selected ? 2 : 1),
                                                                                           .borderRadius = BorderRadius::circular(16)},
                                                               .child = Row{.spacing = 12, .children = std::move(row)}}}};
}

// With a list it shows the cards whatever the flags say. The spinner, the error with Retry and the
// text for no students are for an empty list, tested in that order.
Widget ChildSelectorViewState::studentSection(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  if (students_.empty()) {
    if (loading_) return Center{.child = CircularProgressIndicator{.color = c.accent}};
    if (error_)
      return Column{.spacing = 10,
                    .children = {Text{.data = "Couldn't load your students.", .style = poppinsRegular14(context).merge({.color = c.inkSecondary})},
                                 CreateChoiceChip{.label = "Retry", .onTap = [this] { fetch(); }}}};
    return Text{.data = "No linked student accounts yet.", .style = poppinsRegular14(context).merge({.color = c.inkSecondary})};
  }
  std::vector<Widget> cards;
  for (std::size_t i = 0; i < students_.size(); ++i) cards.push_back(card(context, students_[i], i));
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 16, .children = std::move(cards)};
}

Widget ChildSelectorViewState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  const CreateEntryType type = widget().type;
  const std::string title(createFormTitle(type));
  BuildContext* view = &context;
  // Looked up afresh in each build and captured by value below, so Continue answers the student
  // shown as selected even if students_ is replaced before the tap.
  std::optional<Children> chosen;
  for (const Children& s : students_)
    if (s.childId == selectedId_) chosen = s;
  // Stays empty while no listed student matches, as with an empty list, so the footer then gets no
  // save action.
  std::function<void()> onContinue;
  if (chosen) onContinue = [view, chosen] { Navigator::pop(*view, *chosen); };
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Padding{.padding = {20, 16, 12, 0}, .child = CreateFormHeader{.title = title, .onClose = [view] { Navigator::pop(*view); }}},
                   Expanded{.child = SingleChildScrollView{
                                .padding = {20, 12, 20, 24},
                                .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                .spacing = 12,
                                                .children = {CreateChoiceChip{.label = title, .selected = true},
                                                             Text{.data = "Who's this for?", .style = poppinsBold22(context).merge({.color = c.ink})},
                                                             Text{.data = "Choose whose calendar this " + std::string(createEntryNoun(type)) +
                                                                          " joins. It syncs to their own Plannora app.",
                                                                  .style = poppinsRegular14(context).merge({.color = c.inkSecondary})},
                                                             studentSection(context)}}}},
                   CreateFormFooter{.onCancel = [view] { Navigator::pop(*view); }, .onSave = onContinue, .saveLabel = "Continue"}}};
}

Task<std::optional<Children>> pushChildSelectorScreen(BuildContext& context, CreateEntryType type, std::string initialStudentId) {
  Widget page = Scaffold{.body = SafeArea{.child = ChildSelectorView{.type = type, .initialStudentId = std::move(initialStudentId)}},
                         .backgroundColor = parentPortalColors(context).background};
  // The type given to push must stay the one that Continue passes to pop. The true asks for the
  // root navigator, so the page covers any nested one.
  return Navigator::of(context, true).push<Children>(std::make_shared<PageRoute>(Page{.key = "child-selector", .child = page}));
}

Task<std::optional<Children>> showChildSelectorBottomSheet(BuildContext& context, CreateEntryType type, std::string currentStudentId) {
  const ParentPortalColors& c = parentPortalColors(context);
  // On a screen 800 high the sheet is 752 high. The fixed height gives the Expanded body of the
  // view a bound to fill.
  const double height = MediaQuery::of(context).size.height * 0.94;
  Widget view = SizedBox{.height = height, .child = ChildSelectorView{.type = type, .initialStudentId = std::move(currentStudentId)}};
  // The builder holds a copy of the view, since this function returns the task and its locals end
  // before the sheet closes.
  return showModalBottomSheet<Children>(context, BottomSheetOptions{.builder = [view](BuildContext&) { return view; },
                                                                    .isScrollControlled = true,
                                                                    .useRootNavigator = true,
                                                                    .backgroundColor = c.background,
                                                                    .borderRadius = BorderRadius::onlyTop(24),
                                                                    .clipBehavior = Clip::antiAlias});
}

}  // namespace plannora
