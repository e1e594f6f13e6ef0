/*
 * Builds the activity and holiday detail pages, each a picture header over a scrolling column of
 * cards. Each state finds its cubit in the locator by name, hands it the widget's item, and then
 * draws from the cubit's state, so changes such as a new picture arrive through the cubit. A
 * picture pick runs as a coroutine that passes the chosen path to the cubit, while edit pushes an
 * editor route with arguments made from the cubit's current item. The cubit has to be registered
 * before the page is mounted; otherwise the page is a bare background.
 */
#include "lib/features/details/screens/picture_details_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/details/details_widgets.h"
#include "lib/design/widgets/other/family_connect_tag_view.h"
#include "lib/features/details/edit_scope.h"
#include "lib/features/details/picture_details_cubits.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/ui_common/pick_image.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

// Gives null when no cubit is registered under the name, so each caller has to test the result
// before using it.
template <class C>
std::shared_ptr<C> cubitNamed(const std::string& name) {
  return sl().isRegistered<C>(name) ? sl().get<C>(name) : nullptr;
}

// Replaces each "PM" and "AM" wherever it stands, so it is meant for time texts only: "4:00 PM -
// 5:30 PM" becomes "4:00 pm - 5:30 pm". The inner loop ends because the lower-case replacement no
// longer matches the search.
std::string lowerAmPm(std::string text) {
  for (auto [from, to] : {std::pair{"PM", "pm"}, std::pair{"AM", "am"}})
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, 2, to);
  return text;
}

// Formats in local time, so the day is the one on the user's calendar: "2025-03-05T00:00:00.000"
// gives "Mar 05". Text that does not parse gives an empty string, which dateTile shows as a dash.
std::string monthDay(const std::string& text) {
  auto t = DateTime::tryParse(text);
  return t ? DateFormat("MMM dd").format(t->toLocal()) : std::string();
}

// The frame both pages share. The header sits outside the padded column and so reaches the screen
// edges, while the cards get 16 at the sides. `body` is taken by value, so the spacer added at its
// end does not touch the caller's list.
Widget page(BuildContext& context, Widget header, std::vector<Widget> body, bool busy) {
  const auto& colors = newDesignSystemColor(context);
  body.push_back(SizedBox{.height = 20});
  std::vector<Widget> layers{Positioned::fill(Container{
      .color = colors.backgroundColor,
      .child = SingleChildScrollView{
          .physics = ScrollPhysics::always,
          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .children = {header, Padding{.padding = EdgeInsets{16, 16, 16, 0},
                                                       .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                       .spacing = 14,
                                                                       .children = body}}}}}})};
  // Added last, so it is painted over the content, which stays in place underneath while work is
  // going on.
  if (busy) layers.push_back(Positioned::fill(DetailsBusyOverlay{}));
  return Stack{.fit = StackFit::expand, .children = layers};
}

constexpr int kPlaceCodePoint = ui::material_icons::kPlace;  // "place"

// The radius is far larger than half the chip's height, which gives fully rounded ends.
Widget whiteChip(BuildContext& context, const std::string& text) {
  return Container{.padding = EdgeInsets::symmetric(8, 3),
                   .decoration = BoxDecoration{.color = Colors::white.withOpacity(0.22), .borderRadius = BorderRadius::circular(100)},
                   .child = Text{.data = text, .style = poppinsSemiBold11(context).merge({.color = Colors::white})}};
}

// Returns an Expanded, so it must be a direct child of a Row or Column. Tiles placed side by side
// share the width equally, and an empty value becomes a dash so that the tile keeps its second
// line.
Widget dateTile(BuildContext& context, const std::string& label, const std::string& value) {
  const auto& colors = newDesignSystemColor(context);
  return Expanded{.child = Container{
                      .padding = EdgeInsets::symmetric(10, 12),
                      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                      .spacing = 4,
                                      .children = {Text{.data = label, .style = poppinsRegular11(context).merge({.color = colors.secondaryTextColor})},
                                                   Text{.data = value.empty() ? "—" : value,
                                                        .style = poppinsSemiBold14(context).merge({.color = colors.textColor})}}}}};
}

}  // namespace

// ---- edit choices ----

UpdateScheduleScreenRouteArguments extraEditOnlyThis(const ScheduleItem& a, const std::string& returnPath,
                                                     const std::string& childId) {
  // The academic year, days and term come from the series record when there is one; all else, the
  // dates included, stays the occurrence's own. Without a record the item is its own source and
  // the copy changes nothing.
  const ScheduleItem& source = a.userSchedule ? *a.userSchedule : a;
  return {.scheduleItem = a.copyWith({.academicYearId = source.academicYearId, .days = source.days, .termId = source.termId}),
          .thisOccurrenceOnly = true,
          .text = "",
          .returnPath = returnPath,
          .childId = childId};
}

// Sets no child id, unlike the edit of a single occurrence, so the editor receives it empty.
UpdateScheduleScreenRouteArguments extraEditAll(const ScheduleItem& a, const std::string& returnPath) {
  return {.scheduleItem = seriesCarrying(a), .thisOccurrenceOnly = false, .text = "", .returnPath = returnPath};
}

// Three outcomes. A one-off goes straight to the editor as a single occurrence. A repeating
// activity without a series record goes there as a whole series. A repeating one with a record has
// to ask the user first.
ExtraEditChoice chooseExtraEdit(const ScheduleItem& a, const std::string& returnPath, const std::string& childId) {
  if (!repeats(a)) return {.direct = extraEditOnlyThis(a, returnPath, childId)};
  // The item's own id stands in as the schedule id: a repeating activity with id "a1" and no
  // record is edited as schedule "a1".
  if (!a.userSchedule)
    return {.direct = {.scheduleItem = a.copyWith({.scheduleId = a.id}), .thisOccurrenceOnly = false, .text = "",
                       .returnPath = returnPath, .childId = childId}};
  // `direct` is left at its defaults here, so callers must look at `askScope` before they use it.
  return {.askScope = true};
}

// Compares the whole path, so "/activities-screen/schedule-screen" still shows the button although
// it ends in a schedule page.
bool holidayEditShown(const std::string& returnPath) {
  return returnPath != "/parent-portal-today-screen" && returnPath != "/parent-portal-schedule-screen";
}

// ---- activity ----

void ExtraDetailsScreenViewState::initState() {
  // Done before the first build, which draws from the cubit's state and not from the widget.
  if (auto cubit = cubitNamed<ExtraDetailsScreenCubit>(widget().cubitName)) cubit->onSetData(widget().item);
}

void ExtraDetailsScreenViewState::didUpdateWidget(const ExtraDetailsScreen& old) {
  // A rebuild with an equal item stops here, so it does not put the widget's copy back over what
  // the cubit holds by then, such as a freshly uploaded picture.
  if (old.item == widget().item) return;
  if (auto cubit = cubitNamed<ExtraDetailsScreenCubit>(widget().cubitName)) cubit->onSetData(widget().item);
}

void ExtraDetailsScreenViewState::pickPicture() {
  if (picking_) return;
  auto cubit = cubitNamed<ExtraDetailsScreenCubit>(widget().cubitName);
  // Tested before the flag is raised; returning after that would leave `picking_` set and block
  // later picks.
  if (!cubit) return;
  picking_ = true;
  // The lambda captures nothing and takes what it needs as parameters. Parameters are copied into
  // the coroutine's frame, whereas captures would live in a temporary that is gone once this
  // statement ends, long before the picker answers. The shared pointer also keeps the cubit alive
  // during the wait.
  launch("activity details: pick picture", [](ExtraDetailsScreenViewState* self, std::shared_ptr<ExtraDetailsScreenCubit> cubit) -> Task<void> {
    const std::string path = co_await onPickImage();
    self->picking_ = false;  // the state's scope resumes only while the page is mounted
    // An empty path means the pick was cancelled. The cubit is asked again because it may have
    // closed while the picker was open; holding a pointer to it does not prevent that.
    if (!path.empty() && !cubit->isClosed()) cubit->uploadPictureAndUpdateXtra(path);
  }(this, cubit));
}

void ExtraDetailsScreenViewState::onEdit(BuildContext& context) {
  auto cubit = cubitNamed<ExtraDetailsScreenCubit>(widget().cubitName);
  if (!cubit) return;
  // Copied, because the dialog's callbacks run later, when the cubit's state may have moved on.
  // The edit uses the item as it was at the tap.
  const ScheduleItem a = cubit->state().item;
  const std::string returnPath = widget().returnPath;
  const std::string childId = widget().childId;
  const ExtraEditChoice choice = chooseExtraEdit(a, returnPath, childId);
  if (!choice.askScope) {
    auto pushed = GoRouter::of(context).push("/update-xtra-screen", choice.direct);
    return;
  }
  BuildContext* screen = &context;
  // The order of the callbacks carries the meaning: the first edits this occurrence, the second
  // the whole series. Each closes the dialog before it pushes the editor, so that going back does
  // not land on the question again. They hold a bare pointer to the page's context, which
  // therefore has to outlive the dialog.
  showEditScheduleDialog(
      context,
      [screen, a, returnPath, childId] {
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-xtra-screen", extraEditOnlyThis(a, returnPath, childId));
      },
      [screen, a, returnPath] {
        Navigator::pop(*screen);
        auto pushed = GoRouter::of(*screen).push("/update-xtra-screen", extraEditAll(a, returnPath));
      },
      a);
}

Widget ExtraDetailsScreenViewState::build(BuildContext& context) {
  auto cubit = cubitNamed<ExtraDetailsScreenCubit>(widget().cubitName);
  if (!cubit) return Container{.color = newDesignSystemColor(context).backgroundColor};
  return BlocBuilder<ExtraDetailsScreenCubit>{
      .bloc = cubit,
      .builder = [this](BuildContext& ctx, const ExtraDetailsScreenState& s) -> Widget {
        const ScheduleItem& a = s.item;
        std::vector<Widget> bottom{Text{.data = a.metaData.name, .style = poppinsBold22(ctx).merge({.color = Colors::white})},
                                   Row{.children = {whiteChip(ctx, "ACTIVITY")}}};
        // The whole row depends on a start time that parses. The end is optional: if it is missing
        // or unreadable, the day and the start are still shown.
        if (auto start = DateTime::tryParse(a.startTime)) {
          const auto end = DateTime::tryParse(a.endTime);
          bottom.push_back(Row{
              .spacing = 8,
              .children = {Text{.data = DateFormatterUtil::userPreferDayToDay(start->toLocal()),
                                .style = poppinsMedium13(ctx).merge({.color = Colors::white})},
                           Container{.color = Colors::white.withOpacity(0.4), .width = 1, .height = 13},
                           Text{.data = lowerAmPm(DateFormatterUtil::userPreferHmFromAndTo(start->toLocal(),
                                                                                            end ? std::optional(end->toLocal()) : std::nullopt)),
                                .style = poppinsMedium13(ctx).merge({.color = Colors::white})}}});
        }
        // Flexible limits the text to the width left beside the icon, which is what lets a long
        // place end in an ellipsis instead of overflowing the row.
        if (!a.metaData.location.empty()) {
          bottom.push_back(Row{.spacing = 4,
                               .children = {Icon{.icon = {.codePoint = kPlaceCodePoint}, .size = 14, .color = Colors::white},
                                            Flexible{.child = Text{.data = a.metaData.location,
                                                                   .style = poppinsMedium13(ctx).merge({.color = Colors::white}),
                                                                   .maxLines = 1,
                                                                   .overflow = TextOverflow::ellipsis}}}});
        }
        // An empty photo address counts as no picture and turns the button's wording from "Change
        // photo" to "Add photo".
        Widget header = DetailsHeader{
            .photo = a.metaData.photo,
            .top = DetailsAppBarViewV2{.showEditButton = true,
                                       .showPhotoButton = true,
                                       .hasPicture = !a.metaData.photo.empty(),
                                       .onEdit = [this, &ctx] { onEdit(ctx); },
                                       .onPhoto = [this] { pickPicture(); }},
            .bottom = Column{.mainAxisSize = MainAxisSize::min,
                             .crossAxisAlignment = CrossAxisAlignment::start,
                             .spacing = 6,
                             .children = bottom}};
        std::vector<Widget> body;
        // Both conditions are needed: the details of who added it can be absent, or present with a
        // blank name, and neither should draw an empty tag.
        if (a.parentMetadata && !a.parentMetadata->name.empty()) body.push_back(FamilyConnectTagView{.name = a.parentMetadata->name});
        body.push_back(DetailsNotesCard{.text = a.metaData.details});
        return page(ctx, header, body, s.stateEnum == XtraDetailsStateEnum::inProgress);
      }};
}

// ---- holiday ----

void HolidayDetailsScreenViewState::initState() {
  if (auto cubit = cubitNamed<HolidayDetailsScreenCubit>(widget().cubitName)) {
    // The item is set before the second request, and both are skipped when no cubit is registered.
    cubit->onSetData(widget().item);
    cubit->getPersonalisedSettingsNameInitialValue();
  }
}

void HolidayDetailsScreenViewState::didUpdateWidget(const HolidayDetailsScreen& old) {
  // As on the activity page, an equal item is not handed over again. A changed one replaces the
  // item alone; the personalised name is not requested a second time.
  if (old.item == widget().item) return;
  if (auto cubit = cubitNamed<HolidayDetailsScreenCubit>(widget().cubitName)) cubit->onSetData(widget().item);
}

void HolidayDetailsScreenViewState::pickPicture() {
  auto cubit = cubitNamed<HolidayDetailsScreenCubit>(widget().cubitName);
  // The null test has to stand before the state is read. A pick is also refused during a reload,
  // since the item it would apply to is just being fetched again.
  if (picking_ || !cubit || cubit->state().isRefreshingOccurrence) return;
  picking_ = true;
  // Passes its values as parameters for the same reason as the activity page's pick: they must
  // survive the wait for the picker.
  launch("holiday details: pick picture", [](HolidayDetailsScreenViewState* self, std::shared_ptr<HolidayDetailsScreenCubit> cubit) -> Task<void> {
    const std::string path = co_await onPickImage();
    self->picking_ = false;  // the state's scope resumes only while the page is mounted
    if (!path.empty() && !cubit->isClosed()) cubit->uploadPictureAndUpdateXtra(path);
  }(this, cubit));
}

Widget HolidayDetailsScreenViewState::build(BuildContext& context) {
  auto cubit = cubitNamed<HolidayDetailsScreenCubit>(widget().cubitName);
  if (!cubit) return Container{.color = newDesignSystemColor(context).backgroundColor};
  const std::string returnPath = widget().returnPath;
  const std::string childId = widget().childId;
  return BlocBuilder<HolidayDetailsScreenCubit>{
      .bloc = cubit,
      .builder = [this, cubit, returnPath, childId](BuildContext& ctx, const HolidayDetailsScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const ScheduleItem& h = s.item;
        // Used twice, in the header line and in the duration tile, so the two cannot disagree. 5
        // to 9 March counts both ends and gives "5 days".
        const std::string days = holidayDayCountText(h);
        std::vector<Widget> bottom{Row{.spacing = 8,
                                       .children = {Icon{.icon = detail_icons::kBeach, .size = 22, .color = Colors::white},
                                                    Expanded{.child = Text{.data = h.metaData.name,
                                                                           .style = poppinsBold22(ctx).merge({.color = Colors::white}),
                                                                           .maxLines = 2,
                                                                           .overflow = TextOverflow::ellipsis}}}}};
        // Tests for an empty start, not for a readable one: text that does not parse leaves its
        // place in the line blank. A normal holiday reads "Mar 05 — Mar 09 · 5 days".
        if (!h.startTime.empty())
          bottom.push_back(Text{.data = monthDay(h.startTime) + " — " + monthDay(h.endTime) + " · " + days,
                                .style = poppinsRegular13(ctx).merge({.color = Colors::white.withOpacity(0.8)})});
        BuildContext* screen = &ctx;
        // Reads the cubit when tapped, not when built, so the editor gets the latest item and
        // name. During a reload the tap does nothing. There is no scope question here; a holiday
        // is passed on as a single occurrence.
        auto onEdit = [cubit, screen, returnPath, childId] {
          if (cubit->state().isRefreshingOccurrence) return;
          auto pushed = GoRouter::of(*screen).push(
              "/update-holiday-edit-screen",
              UpdateScheduleScreenRouteArguments{.scheduleItem = cubit->state().item, .thisOccurrenceOnly = true,
                                                 .text = cubit->state().holidayName, .returnPath = returnPath, .childId = childId});
        };
        Widget header = DetailsHeader{
            .photo = h.metaData.photo,
            .top = DetailsAppBarViewV2{.showEditButton = holidayEditShown(returnPath),
                                       .showPhotoButton = true,
                                       .hasPicture = !h.metaData.photo.empty(),
                                       .onEdit = onEdit,
                                       .onPhoto = [this] { pickPicture(); }},
            .bottom = Column{.mainAxisSize = MainAxisSize::min,
                             .crossAxisAlignment = CrossAxisAlignment::start,
                             .spacing = 6,
                             .children = bottom}};
        std::vector<Widget> body{Row{.spacing = 10,
                                     .children = {dateTile(ctx, "Starts", monthDay(h.startTime)), dateTile(ctx, "Ends", monthDay(h.endTime)),
                                                  dateTile(ctx, "Duration", days)}}};
        if (h.parentMetadata && !h.parentMetadata->name.empty()) body.push_back(FamilyConnectTagView{.name = h.parentMetadata->name});
        body.push_back(Container{
            .padding = EdgeInsets::all(14),
            .decoration = BoxDecoration{.color = Color{0x140093F4}, .borderRadius = BorderRadius::circular(14)},
            .child = Row{.spacing = 10,
                         .children = {Icon{.icon = detail_icons::kInfo, .size = 18, .color = Color{0xFF0093F4}},
                                      Expanded{.child = Text{.data = "Notifications and classes will automatically skip these dates.",
                                                             .style = poppinsRegular12(ctx).merge({.color = colors.textColor})}}}}});
        body.push_back(DetailsNotesCard{.text = h.metaData.details});
        // Covers the page both while the cubit works and while the occurrence reloads, the same
        // reload in which pick and edit are refused.
        return page(ctx, header, body, s.stateEnum == HolidayDetailsStateEnum::inProgress || s.isRefreshingOccurrence);
      }};
}

}  // namespace plannora
