/*
 * Draws the calendar-feed page and the bottom sheet that adds, edits or deletes one feed. Both
 * listen to the same IcalCubit: taps call its methods, and the states it emits rebuild the widgets
 * and trigger toasts, sheet closing and view changes. The page picks its body from two fields
 * together, addIcalViewEnums for the view and stateEnums for the progress of the last request. A
 * feed has to be put into the cubit with onEditClick before the sheet opens, because the sheet
 * copies its starting text from there.
 */
#include "lib/features/ical/screens/ical_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/ical/ical_cubit.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/model/rules/utils.h"
#include "platform/core/clock.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// The route's scope (or the calendar's connect banner) registers the state holder; before it
// ran and once the page is leaving there is none, and the screen and sheet show nothing.
std::shared_ptr<IcalCubit> cubit() { return sl().isRegistered<IcalCubit>() ? sl().get<IcalCubit>() : nullptr; }

// The shared page body: a padded, scrolling column, wrapped in pull-to-refresh when refresh is
// set. Scrolling is then always on, so that a list shorter than the page can still be pulled.
Widget scrollColumn(std::vector<Widget> children, bool refresh = false) {
  Widget scroll = SingleChildScrollView{.physics = refresh ? ScrollPhysics::always : ScrollPhysics::clamping,
                                        .padding = EdgeInsets{20, 8, 20, 40},
                                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                        .spacing = 14,
                                                        .children = std::move(children)}};
  if (!refresh) return scroll;
  // The list fills the page under the pull-to-refresh layer (the browser would fit it to its rows).
  return RefreshIndicator{.onRefresh = []() -> Task<void> {
                            // The cubit is looked up at the time of the pull, since the route may
                            // have removed it by then. The task ends as soon as the load is
                            // launched and does not wait for the feeds.
                            if (sl().isRegistered<IcalCubit>()) cubit()->onRefresh();
                            co_return;
                          },
                          .child = SizedBox::expand(scroll)};
}

// The cloud picture, centred at its own size: a picture stretched across the column draws at
// the column's width in the App's layout but at the left edge in the browser.
Widget cloudPicture(double size) {
  return Row{.mainAxisAlignment = MainAxisAlignment::center,
             .children = {CustomImageView{.imagePath = "assets/images/ical_cloud.png", .width = size, .height = size}}};
}

// A link in the form: underlined and tappable when it has something to open.
Widget linkText(BuildContext& context, const std::string& text, std::function<void()> onTap = {}) {
  // Without an action the text keeps the link colour but gets neither underline nor tap area. This
  // is what a provider with an empty link shows.
  if (!onTap) return Text{.data = text, .style = poppinsMedium13(context).merge({.color = kLinkColor})};
  Widget label = Text{.data = text,
                      .style = poppinsMedium13(context).merge({.color = kLinkColor, .decoration = TextDecoration::underline})};
  return Semantics{.label = text, .child = CustomInkWell{.onTap = std::move(onTap), .child = label}};
}

// Opens the address outside the app (the platform asks first and allows only web, mail, phone
// and message addresses); nobody waits for it: the platform opens it, or refuses, on its own.
std::function<void()> opensAddress(const std::string& address) {
  // An empty function, not one that does nothing: linkText tests for it to decide between plain
  // text and a link.
  if (address.empty()) return {};
  // The address is copied, because the string passed in belongs to a state that may be replaced
  // before the tap.
  return [address] {
    spawn(clock().executor(), Utils::openUrl(address, LaunchMode::externalApplication), "ical: provider help link");
  };
}

// The help centre's guide to calendar feeds, through the feedback tool's tutorials. Detached:
// the coroutine holds the use case by value and touches nothing of the screen.
void openFeedsGuide() {
  // Prefers the registered use case and builds one of its own when there is none, so the link
  // works in either case.
  auto guide = sl().isRegistered<GleapOpenTutorialUseCase>()
                   ? sl().get<GleapOpenTutorialUseCase>()
                   : std::make_shared<GleapOpenTutorialUseCase>(std::make_shared<GleapSdkManager>());
  // The use case is passed as a parameter, not captured. A coroutine keeps its parameters in its
  // own frame, while captures live in the lambda object, which is gone once this statement ends.
  spawn(clock().executor(), [](std::shared_ptr<GleapOpenTutorialUseCase> useCase) -> Task<void> {
    co_await useCase->call();
  }(guide), "ical: feeds guide");
}

}  // namespace

void IcalScreenView::initState() {
  // The load starts after the first frame. The weak handle keeps this callback from extending the
  // life of the view, and the checks below skip the load if the view or the cubit has gone by
  // then.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    if (!state || !state->mounted() || !sl().isRegistered<IcalCubit>()) return;
    cubit()->getICalUrls();
  });
}

void IcalScreenView::openSheet(BuildContext& context) {
  auto feeds = cubit();
  if (!feeds) return;
  // The completion callback holds the cubit by shared pointer, so the reset has a valid object
  // even if the route has unregistered it. The reset clears the edited feed, so the next sheet
  // opened from the empty list starts as an add.
  openCustomBottomSheet(context, AddIcalBottomsheet{},
                        {.isScrollControlled = true, .whenComplete = [feeds] { feeds->resetBottomSheet(); }});
}

Widget IcalScreenView::build(BuildContext& context) {
  auto feeds = cubit();
  if (!feeds) return SizedBox{};
  // Callbacks keep the address of the screen's own context, for the router and for opening the
  // sheet. They may run only while that context exists.
  BuildContext* screen = &context;
  return BlocConsumer<IcalCubit>{
      .bloc = feeds,
      .listenWhen = [](const IcalState& a, const IcalState& b) {
        // The listener is skipped for changes that touch only the form, such as each typed letter.
        // The list size is compared too, because a refresh can go from success to success with a
        // different number of feeds.
        return a.stateEnums != b.stateEnums || a.urlList.size() != b.urlList.size() || a.addIcalViewEnums != b.addIcalViewEnums;
      },
      .listener = [feeds](BuildContext& ctx, const IcalState& s) {
        // A failed load has its own "Retry" state; a failed save or delete gets the toast.
        if (s.stateEnums == ICalStateEnums::failed && feeds->lastRequestWasAChange()) showCustomToast(ctx, kSomethingWentWrong);
        // An empty list has nothing to show, so the introduction takes its place. Deleting the
        // last feed gives icalDeleted with no rows and lands here, as does a load that returns
        // none. A running or failed load is left out, since there the list is not known to be
        // empty. The view change calls this listener again, but the view is then setup and the
        // condition no longer holds.
        if (s.addIcalViewEnums == AddIcalViewEnums::list && s.urlList.empty() && s.stateEnums != ICalStateEnums::inProgress &&
            s.stateEnums != ICalStateEnums::failed)
          feeds->updateICalViewState(AddIcalViewEnums::setup);
      },
      .builder = [this, feeds, screen](BuildContext& ctx, const IcalState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const auto secondary = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor});
        std::string title = "iCalendars";
        if (s.addIcalViewEnums == AddIcalViewEnums::setup) title = "Calendar Sync";
        if (s.addIcalViewEnums == AddIcalViewEnums::edit) title = "Calendar Sync";
        // Goes back one view at a time and leaves the route only from the outermost one. With two
        // feeds the steps are edit, setup, list, then pop; with none, setup is already the
        // outermost view and pops. The state is read at the tap, not taken from the build that
        // made this callback.
        auto back = [feeds, screen] {
          switch (feeds->state().addIcalViewEnums) {
            case AddIcalViewEnums::edit: feeds->updateICalViewState(AddIcalViewEnums::setup); break;
            case AddIcalViewEnums::setup:
              if (feeds->state().urlList.empty()) {
                if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
              } else {
                feeds->updateICalViewState(AddIcalViewEnums::list);
              }
              break;
            case AddIcalViewEnums::list:
              if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
              break;
          }
        };
        Widget body;
        // The list view is excluded because a saved edit also ends in icalAdded. An edit made from
        // the list must return to the rows, not to the "connected" page.
        const bool added = s.stateEnums == ICalStateEnums::icalAdded && s.addIcalViewEnums != AddIcalViewEnums::list;
        if (added) {
          body = scrollColumn({cloudPicture(140),
                               Text{.data = "Your calendar is connected 🎉", .style = poppinsSemiBold18(ctx), .textAlign = TextAlign::center},
                               Text{.data = "Its events now show in your Plannora calendar.", .style = secondary,
                                    .textAlign = TextAlign::center},
                               PrimaryButtonView{.onPressed = [feeds] {
                                                   // The view changes first, which already hides this
                                                   // page. The refresh that follows loads the feeds
                                                   // without placeholders, so the new row stays visible
                                                   // meanwhile.
                                                   feeds->updateICalViewState(AddIcalViewEnums::list);
                                                   feeds->getICalUrls(true);
                                                 },
                                                 .text = "Done"}});
        } else if (s.addIcalViewEnums == AddIcalViewEnums::list) {
          std::vector<Widget> rows;
          if (s.stateEnums == ICalStateEnums::inProgress) {
            // Three placeholder rows stand in for the feeds until the first answer arrives.
            for (int i = 0; i < 3; ++i) rows.push_back(ICalItemShimmer{});
          } else if (s.stateEnums == ICalStateEnums::failed && s.urlList.empty()) {
            rows.push_back(Text{.data = "Your calendars could not be loaded.", .style = secondary, .textAlign = TextAlign::center});
            rows.push_back(PrimaryButtonView{.onPressed = [feeds] { feeds->getICalUrls(); }, .text = "Retry"});
          } else if (s.urlList.empty()) {
            // Shown when the list is empty but no load is running or has failed. The sheet opens
            // without onEditClick, so it acts as an add.
            rows.push_back(Semantics{.label = "Sync your Plannora schedule with iCal",
                                     .child = CustomInkWell{.onTap = [this, screen] { openSheet(*screen); },
                                                            .padding = EdgeInsets::symmetric(16, 24),
                                                            .child = Text{.data = "Sync your Plannora schedule with iCal",
                                                                          .style = secondary,
                                                                          .textAlign = TextAlign::center}}});
          } else {
            for (const ICalUrlListModel& feed : s.urlList)
              rows.push_back(Semantics{
                  .label = feed.title,
                  .child = CustomInkWell{
                      .onTap = [this, feeds, screen, feed] {
                        // Must come before openSheet, since the sheet fills its fields from the
                        // state when it is created. The feed is captured by value because the list
                        // it came from may be replaced before the tap.
                        feeds->onEditClick(feed);
                        openSheet(*screen);
                      },
                      .padding = EdgeInsets::symmetric(16, 14),
                      .color = colors.cardColor,
                      .borderRadius = BorderRadius::circular(12),
                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                      .spacing = 2,
                                      .children = {Text{.data = feed.title, .style = poppinsMedium15(ctx)},
                                                   Text{.data = feed.url, .style = secondary, .maxLines = 1,
                                                        .overflow = TextOverflow::ellipsis}}}}});
          }
          // Disabled while a save runs. setStateToAddICal sets stateEnums to none, which would
          // wipe out the loading mark that holds back a second request.
          rows.push_back(PrimaryButtonView{
              .onPressed = s.stateEnums == ICalStateEnums::icalAddtionLoading ? std::function<void()>{} : [feeds] { feeds->setStateToAddICal(); },
              .text = "Add iCal"});
          // The list is the one view that can be pulled to refresh; the others use the plain
          // column.
          body = scrollColumn(rows, true);
        } else if (s.addIcalViewEnums == AddIcalViewEnums::setup) {
          body = scrollColumn(
              {cloudPicture(160),
               Text{.data = "Connect your schedule with Calendar Sync 🔁", .style = poppinsSemiBold18(ctx), .textAlign = TextAlign::center},
               Text{.data = "Easily connect Plannora to your school, university, or personal calendar to keep your PNR schedule up "
                            "to date automatically.\n\n Simply download your iCal link and upload it here. Any changes to your "
                            "calendar will sync instantly with Plannora - because keeping you organized is what we do best.",
                    .style = secondary,
                    .textAlign = TextAlign::center},
               PrimaryButtonView{.onPressed = [feeds] { feeds->updateICalViewState(AddIcalViewEnums::edit); }, .text = "Setup iCal"}});
        } else {
          // The guided form for a new feed: choose a provider, then enter a title and an address.
          // Its fields report each change to the cubit, and submitIcal reads the values from
          // there.
          std::vector<Widget> form{
              Text{.data = "1. Get your iCal link", .style = poppinsSemiBold16(ctx)},
              Text{.data = "Copy the iCal URL from your calendar provider and paste it into Plannora to sync your schedule. ",
                   .style = secondary},
              ChoiceChipViewV2<ICalendarTypeModel>{
                  .options = iCalendarTypeList(),
                  .selectedOption = s.selectedICalTypeModel.value == ICalendarsTypeEnum::none
                                        ? std::nullopt
                                        : std::optional<ICalendarTypeModel>(s.selectedICalTypeModel),
                  .onChanged = [feeds](const ICalendarTypeModel& p) { feeds->onICalendarTypeChanged(p); },
                  .viewType = ChoiceChipViewType::dropdown},
              Row{.spacing = 6,
                  .children = {Text{.data = "Can't find your calendar type?", .style = secondary},
                               linkText(ctx, "Check this guide", openFeedsGuide)}}};
          // The help for a provider appears once one is chosen. The "none" type stands for no
          // choice, which is also why the dropdown above gets an empty option for it.
          if (s.selectedICalTypeModel.value != ICalendarsTypeEnum::none) {
            form.push_back(Text{.data = s.selectedICalTypeModel.label + " sync", .style = poppinsSemiBold14(ctx)});
            form.push_back(Text{.data = "Get a step-by-step guide here:\n", .style = secondary});
            form.push_back(linkText(ctx, "Generating an iCal link", opensAddress(s.selectedICalTypeModel.link)));
          }
          form.push_back(Text{.data = "2. Paste the link here", .style = poppinsSemiBold16(ctx)});
          // Starts from the state's title, so text typed earlier is there again when the user
          // steps back to the introduction and returns.
          form.push_back(CustomTextFieldView{.title = "Title*",
                                             .hintText = "Enter iCal title",
                                             .initialValue = s.title,
                                             .onChanged = [feeds](const std::string& t) { feeds->onTitleChange(t); },
                                             .validator = [](const std::string& v) {
                                               return v.empty() ? std::string("Title is required") : std::string();
                                             }});
          form.push_back(CustomTextFieldView{.title = "URL*",
                                             .hintText = "Enter iCal url",
                                             .initialValue = s.url,
                                             .onChanged = [feeds](const std::string& t) { feeds->onUrlChange(t); },
                                             .validator = [](const std::string& v) { return validateIcalUrl(v); },
                                             .keyboardType = TextInputType::url,
                                             .textInputAction = TextInputAction::done});
          form.push_back(PrimaryButtonView{.onPressed = [feeds] { feeds->submitIcal(); },
                                           .text = "Save",
                                           .isLoading = s.stateEnums == ICalStateEnums::icalAddtionLoading});
          // The key lets the cubit run these validators from formIsValid. The sheet's form uses
          // the same key; the sheet is opened from the list view, which has no form, so the two do
          // not compete for it.
          body = Form{.key = feeds->formKey, .child = scrollColumn(form)};
        }
        return Container{.color = colors.backgroundColor,
                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {SimpleAppBarView{.title = title, .onBack = back},
                                                      Expanded{.child = body}}}};
      }};
}

// Copies the feed chosen by onEditClick into the text controllers once. Later edits flow the other
// way, from the fields to the cubit. After an opening without a chosen feed both texts come from
// the form values the state holds.
void AddIcalBottomsheetView::initState() {
  if (auto feeds = cubit()) {
    title_.setText(feeds->state().title);
    url_.setText(feeds->state().url);
  }
}

Widget AddIcalBottomsheetView::build(BuildContext&) {
  auto feeds = cubit();
  if (!feeds) return SizedBox{};
  // Keeps the sheet in step with the request it started: it closes on success and stays open on
  // failure, so the user can try again.
  return BlocConsumer<IcalCubit>{
      .bloc = feeds,
      .listenWhen = [](const IcalState& a, const IcalState& b) { return a.stateEnums != b.stateEnums; },
      .listener = [feeds](BuildContext& ctx, const IcalState& s) {
        if (s.stateEnums == ICalStateEnums::icalAdded) {
          // isEditing cannot be used here, because save() has already reset it when icalAdded
          // arrives. iCalId still holds the edited feed's id, and it is empty for an add. It is
          // read before the pop, as closing the sheet runs resetBottomSheet, which clears it.
          const bool editing = feeds->state().iCalId.size() > 0;
          Navigator::pop(ctx);
          showCustomToast(ctx, editing ? "Ical updated successfully" : "Ical added successfully");
        } else if (s.stateEnums == ICalStateEnums::icalDeleted) {
          // A delete is told apart by its own end state, so it needs no look at iCalId.
          Navigator::pop(ctx);
          showCustomToast(ctx, "Ical deleted successfully");
        } else if (s.stateEnums == ICalStateEnums::failed) {
          // Shows the message the cubit stored: the request's own error, or "Failed to add iCal"
          // when the answer refused the feed.
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [this, feeds](BuildContext& ctx, const IcalState& s) -> Widget {
        std::vector<Widget> children{
            Text{.data = feeds->getBottomSheetTitle(), .style = poppinsSemiBold18(ctx), .textAlign = TextAlign::center},
            CustomTextFieldView{.title = "Title",
                                .hintText = "Enter iCal title",
                                .controller = &title_,
                                .onChanged = [feeds](const std::string& t) { feeds->onTitleChange(t); },
                                .validator = [](const std::string& v) {
                                  return v.empty() ? std::string("Title is required") : std::string();
                                }},
            CustomTextFieldView{.title = "ICal URL",
                                .hintText = "Enter iCal url",
                                .controller = &url_,
                                .onChanged = [feeds](const std::string& t) { feeds->onUrlChange(t); },
                                .validator = [](const std::string& v) { return validateIcalUrl(v); },
                                .keyboardType = TextInputType::url,
                                .textInputAction = TextInputAction::done},
            PrimaryButtonView{.onPressed = [feeds] {
                                // Decided at the tap from the current state, so one button serves
                                // both the add and the edit. Both calls validate the form and
                                // return early while a save is already running.
                                if (feeds->state().isEditing)
                                  feeds->editIcal();
                                else
                                  feeds->submitIcal();
                              },
                              .text = feeds->getActionButtonTitle(),
                              .isLoading = s.stateEnums == ICalStateEnums::icalAddtionLoading}};
        // Deleting needs the id that onEditClick stored, so the button appears only for an
        // existing feed. Its loading mark is separate from that of the save button, so only the
        // button that was pressed shows progress.
        if (s.isEditing)
          children.push_back(PrimaryButtonView{.onPressed = [feeds] { feeds->onDelete(); },
                                               .text = "Delete",
                                               .isLoading = s.stateEnums == ICalStateEnums::deleteLoading,
                                               .borderColor = kDangerColor,
                                               .backgroundColor = kDangerColor});
        return Padding{.padding = EdgeInsets{20, 20, 20, 32},
                       .child = Form{.key = feeds->formKey,
                                     .child = Column{.mainAxisSize = MainAxisSize::min,
                                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .spacing = 14,
                                                     .children = children}}};
      }};
}

}  // namespace plannora
