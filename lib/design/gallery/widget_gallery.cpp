/*
 * Runs the widget gallery: a header with one chip per page, and below it the page that is chosen.
 * A tap on a chip goes through showPage, which stores the page inside setState, and the next build
 * colours the chips and picks the body from that one field. Simple pages are put together here,
 * while pages with a build of their own are returned as widgets. The state also owns the two
 * dropdown controllers, so they last across page changes. The section helper and the sample
 * entries are shared with other gallery pages.
 */
#include "lib/design/gallery/widget_gallery.h"

#include "lib/design/gallery/chip_dropdowns_gallery_page.h"
#include "lib/design/gallery/design_gallery_pages.h"
#include "lib/design/gallery/other_widgets_gallery_pages.h"
#include "lib/design/gallery/placeholders_gallery_page.h"
#include "lib/design/gallery/see_all_gallery_page.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/design/widgets/common/empty_state_widget.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/design/widgets/dropdown/custom_dropdown.h"
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"
#include "lib/design/widgets/offline_banner/offline_banner.h"
#include "lib/design/widgets/photo_picker/photo_picker_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

// Gives the chip text of a page. The switch has no default, so compilers that check enum switches
// can warn when a new page has no name here.
std::string_view galleryPageName(GalleryPage page) {
  switch (page) {
    case GalleryPage::surfaces: return "Surfaces";
    case GalleryPage::dropdowns: return "Dropdowns";
    case GalleryPage::pickers: return "Pickers";
    case GalleryPage::chips: return "Chips";
    case GalleryPage::lists: return "Lists";
    case GalleryPage::banner: return "Banner";
    case GalleryPage::photos: return "Photos";
    case GalleryPage::buttons: return "Buttons";
    case GalleryPage::fields: return "Fields";
    case GalleryPage::tabBar: return "Tab bar";
    case GalleryPage::controls: return "Controls";
    case GalleryPage::cards: return "Cards";
    case GalleryPage::placeholders: return "Placeholders";
    case GalleryPage::seeAll: return "See all";
    case GalleryPage::chipDropdowns: return "Chip dropdowns";
  }
  // Reached only when the value matches none of the cases, such as an integer cast to the enum;
  // without it the function would end with no return value.
  return "";
}

// The order here is the order of the chips. A page left out of this list gets no chip, though it
// can still be opened through the widget's page field. A new page therefore needs an entry here, a
// name above and a case in buildPage.
const std::vector<GalleryPage>& allGalleryPages() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<GalleryPage> pages{GalleryPage::surfaces, GalleryPage::dropdowns, GalleryPage::pickers,
                                              GalleryPage::chips,    GalleryPage::lists,    GalleryPage::banner,
                                              GalleryPage::photos,   GalleryPage::buttons,  GalleryPage::fields,
                                              GalleryPage::tabBar,   GalleryPage::controls, GalleryPage::cards,
                                              GalleryPage::placeholders, GalleryPage::seeAll, GalleryPage::chipDropdowns};
  return pages;
}

// Makes ten entries around the given day, covering the different kinds and states that the lists
// have to draw. Callers pick entries by position, so the order is part of the contract: the lists
// page takes the first three as one group and reads positions 1 and 5 for another. Add new samples
// at the end, or adjust those positions.
std::vector<ScheduleItem> gallerySampleEntries(const DateTime& now) {
  // Times are stored as text, converted to local time first so that the hours in the string are
  // those of the user's clock.
  auto iso = [](const DateTime& d) { return d.toLocal().toIso8601String(); };
  // Local midnight is the base for the offsets below. Converting to local time before cutting off
  // the time matters, because the UTC date can be a day off from the local one.
  DateTime today = now.toLocal().dateOnly();
  // Fills the fields the samples have in common; callers then set what is special to their kind.
  // Passing now as 10 May, 13:20 makes the first entry run from 9:00 to 10:00 on 10 May.
  auto make = [&](ScheduleItemType kind, std::string id, std::string title, std::string subject, std::string colour,
                  DateTime start, DateTime end) {
    ScheduleItem item;
    item.id = std::move(id);
    item.entityType = kind;
    item.startTime = iso(start);
    item.endTime = iso(end);
    item.subject.name = std::move(subject);
    item.subject.color = std::move(colour);
    // The same text goes into three fields, so title is copied each time and not moved.
    item.metaData.title = title;
    item.metaData.name = title;
    item.metaData.module = title;
    return item;
  };
  std::vector<ScheduleItem> items;
  items.push_back(make(ScheduleItemType::subject, "c1", "Linear algebra", "Mathematics", "#5C6BC0",
                       today.add(std::chrono::hours(9)), today.add(std::chrono::hours(10))));
  ScheduleItem exam = make(ScheduleItemType::exam, "e1", "Mechanics final", "Physics", "#EF5350",
                           today.add(std::chrono::hours(14)), today.add(std::chrono::hours(16)));
  // The duration is in minutes and has to agree with the times above: 14:00 to 16:00 is 120.
  exam.metaData.duration = 120;
  items.push_back(exam);
  // Copying the finished exam carries over its kind and duration, so only the fields that should
  // differ are set afterwards. push_back stored a copy, so these changes don't reach the first
  // exam.
  ScheduleItem examTomorrow = exam;
  examTomorrow.id = "e2";
  examTomorrow.metaData.title = examTomorrow.metaData.module = "Organic chemistry quiz";
  examTomorrow.subject.name = "Chemistry";
  examTomorrow.subject.color = "#26C6DA";
  examTomorrow.startTime = iso(today.addDays(1).add(std::chrono::hours(11)));
  // A fraction, so 0.45 stands for 45 percent.
  examTomorrow.percentage = 0.45;
  items.push_back(examTomorrow);
  // Start and end are the same moment, 17:00 two days from today, so this task has a due time and
  // no length.
  ScheduleItem open = make(ScheduleItemType::task, "t1", "Essay outline", "History", "#FFA726",
                           today.addDays(2).add(std::chrono::hours(17)), today.addDays(2).add(std::chrono::hours(17)));
  // Set before the copies below are made, so the half-done task inherits it along with the task
  // type.
  open.taskHasTime = true;
  open.metaData.type = AllScheduleTaskType::essay;
  items.push_back(open);
  // Starts from the open task and keeps its due time; the partial percentage is what sets its
  // state apart.
  ScheduleItem half = open;
  half.id = "t2";
  half.metaData.title = "Lab report";
  half.subject.name = "Biology";
  half.subject.color = "#66BB6A";
  half.percentage = 0.45;
  items.push_back(half);
  // Copied from open and not from half, so it doesn't pick up the percentage of 0.45.
  ScheduleItem done = open;
  done.id = "t3";
  done.metaData.title = "Reading: chapter 4";
  done.completed = true;
  // Clears the flag inherited from open, which gives the samples one task without a time of day.
  done.taskHasTime = false;
  items.push_back(done);
  // Runs from midnight to midnight, from day 3 to day 10 after today, which makes it seven days
  // long.
  items.push_back(make(ScheduleItemType::holiday, "h1", "Spring break", "", "", today.addDays(3), today.addDays(10)));
  items.push_back(make(ScheduleItemType::extras, "x1", "Chess club", "", "", today.add(std::chrono::hours(15)),
                       today.add(std::chrono::hours(16))));
  ScheduleItem ics = make(ScheduleItemType::ics, "i1", "School assembly", "", "#AB47BC", today.add(std::chrono::hours(8)),
                          today.add(std::chrono::hours(9)));
  ics.metaData.description = "Main hall, all year groups";
  items.push_back(ics);
  // The quotation has no time span of its own, so both ends are today's midnight. Its text travels
  // in the title.
  ScheduleItem quote = make(ScheduleItemType::quotation, "q1", "The expert in anything was once a beginner.", "", "",
                            today, today);
  items.push_back(quote);
  return items;
}

// Runs once before the first build. The controllers are made here and not in build, because a new
// controller in each build would throw away what the user picked.
void WidgetGalleryState::initState() {
  // The widget's page is just the starting point; from here on page_ is what build reads, and chip
  // taps change it.
  page_ = widget().page;
  using C = DropdownController<std::string>;
  single_ = std::make_shared<C>(std::vector<DropdownItem<std::string>>{{"All", true}, {"Classes"}, {"Exams"}, {"Tasks"}});
  // Multiple selection has to be switched on through the options, and it goes with the two entries
  // flagged true. single_ is made without that option and has one such entry.
  multi_ = std::make_shared<C>(std::vector<DropdownItem<std::string>>{{"Mathematics", true}, {"Physics"}, {"History", true}},
                               C::Options{.enableMultiSelection = true});
}

// Takes over the parent's page only if the parent changed it. If the parent rebuilds with surfaces
// again after the user tapped Chips, page_ stays on chips; copying without the comparison would
// throw the user back to Surfaces.
void WidgetGalleryState::didUpdateWidget(const WidgetGallery& old) {
  if (old.page != widget().page) page_ = widget().page;
}

// Assigning inside setState is what triggers the rebuild that recolours the chips and swaps the
// body. It must be called on a mounted state, which the chip handler checks.
void WidgetGalleryState::showPage(GalleryPage page) {
  setState([&] { page_ = page; });
}

// Lays out its samples like designGallerySection, with the heading as the first child and a
// spacing of 10, but takes the heading colour from WidgetLook. With no children it shows the
// heading alone.
Widget gallerySection(BuildContext& context, std::string title, std::vector<Widget> children) {
  const WidgetLook look = WidgetLook::of(context);
  std::vector<Widget> all{Text{.data = std::move(title), .style = poppinsSemiBold13(context).merge({.color = look.secondaryTextColor})}};
  for (Widget& c : children) all.push_back(std::move(c));
  return Padding{.padding = EdgeInsets{16, 12, 16, 4},
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 10,
                                 .children = std::move(all)}};
}

namespace {

// One flag switches two things that belong together: v3 gives the dotted rows and keeps the menu
// open after a pick, so several subjects can be chosen in a row. Without it the menu uses the
// plain rows and keepOpenOnSelection is false. Button and menu are both 220 wide, so their edges
// line up.
Widget dropdownRowsFor(const std::shared_ptr<DropdownController<std::string>>& controller, bool v3) {
  return CustomDropdown<std::string>{
      .controller = controller,
      .dropdownStyle = {.borderRadius = BorderRadius::circular(8), .elevation = 2, .width = 220},
      .buttonStyle = {.backgroundColor = kAccentBlue.withOpacity(0.1),
                      .width = 220,
                      .height = 45,
                      .iconColor = kAccentBlue,
                      .borderRadius = BorderRadius::circular(8)},
      .itemBuilder = [controller, v3](BuildContext&, const DropdownItem<std::string>& item, int, bool selected) -> Widget {
        // The builder runs later, when the menu draws its rows, so it holds its own share of the
        // controller. Plain rows need that controller to learn whether they are first or last in
        // the list; the v3 rows don't ask for their position and share one fixed dot colour.
        if (v3) return DefaultDropdownItemWidgetV3{.isSelected = selected, .text = item.value, .dotColor = ui::Color{0xFF5C6BC0}};
        return DefaultDropdownItemWidget{.isSelected = selected,
                                         .isFirst = isFirst(controller->items(), item),
                                         .isLast = isLast(controller->items(), item),
                                         .text = item.value};
      },
      .keepOpenOnSelection = v3};
}

}  // namespace

// Builds the body for page_ and changes no state. The time is read once at the top, so the samples
// made from it in one build agree on the day.
Widget WidgetGalleryState::buildPage(BuildContext& context) {
  // Binding to a const reference works whether of returns a reference or a value, since a returned
  // temporary then lives until the end of this function.
  const WidgetLook& look = WidgetLook::of(context);
  DateTime now = DateTime::now();
  switch (page_) {
    // The second surface has no onTap and so shows the untappable form. SliverPaginationLoader is
    // used here as an ordinary child of the section's column, despite its name.
    case GalleryPage::surfaces:
      return ListView{.children = {
                          gallerySection(context, "Tappable surface",
                                  {CustomInkWell{.onTap = [] {},
                                                 .height = 45,
                                                 .alignment = Alignment::center(),
                                                 .color = kAccentBlue,
                                                 .borderRadius = BorderRadius::circular(12),
                                                 .bounce = true,
                                                 .child = Text{.data = "Tap me", .style = poppinsMedium15(context).merge({.color = Colors::white})}},
                                   CustomInkWell{.height = 45,
                                                 .alignment = Alignment::center(),
                                                 .borderColor = kAccentBlue,
                                                 .borderRadius = BorderRadius::circular(12),
                                                 .child = Text{.data = "Not tappable", .style = poppinsMedium15(context).merge({.color = kAccentBlue})}}}),
                          gallerySection(context, "Loaders",
                                  {Row{.spacing = 16,
                                       .children = {CustomLoader{.height = 24, .width = 24}, CustomLoader{.color = kAccentBlue, .height = 16, .width = 16}}},
                                   SliverPaginationLoader{.isLoading = true}}),
                          gallerySection(context, "Loading placeholder", {GenericListItemShimmer{}}),
                          gallerySection(context, "Empty state", {EmptyStateWidget{.message = "Nothing scheduled yet"}}),
                      }};
    // The first two sections are live and keep their picks in the state's controllers. The last
    // section draws single rows with fixed flags, so selected, first and last can be compared
    // without opening a menu.
    case GalleryPage::dropdowns:
      return ListView{.children = {
                          gallerySection(context, "Filter dropdown (single)", {Align{.alignment = Alignment::centerLeft(), .child = dropdownRowsFor(single_, false)}}),
                          gallerySection(context, "Subject dropdown (multiple)", {Align{.alignment = Alignment::centerLeft(), .child = dropdownRowsFor(multi_, true)}}),
                          gallerySection(context, "Rows",
                                  {DefaultDropdownItemWidget{.isSelected = true, .isFirst = true, .text = "Selected, first"},
                                   DefaultDropdownItemWidget{.text = "Not selected"},
                                   DefaultDropdownItemWidget{.isLast = true, .text = "Not selected, last"},
                                   DefaultDropdownItemWidgetV3{.isSelected = true, .text = "Mathematics", .dotColor = ui::Color{0xFF5C6BC0}},
                                   DefaultDropdownItemWidgetV3{.text = "Physics", .dotColor = ui::Color{0xFFEF5350}}}),
                      }};
    // The braces limit the scope of the locals: C++ doesn't allow a jump to a later case label
    // past an initialised variable that is still in scope.
    case GalleryPage::pickers: {
      // Local midnight plus 14 hours and 30 minutes, so the filled pickers show 14:30 today
      // whatever the current time is.
      DateTime at = now.toLocal().dateOnly().add(std::chrono::hours(14)).add(std::chrono::minutes(30));
      // Returns the message when there is no value. The picker that gets this validator starts
      // without one, so it is the sample for the required case.
      auto required = [](const PickerValue& v) -> std::string { return v ? "" : "Please pick a date"; };
      return ListView{.children = {
                          gallerySection(context, "First generation",
                                  {CustomTimePickerView{.color = look.cardColor, .placeholder = "Start Time*", .extraTitle = "Start"},
                                   CustomTimePickerView{.color = look.cardColor, .placeholder = "End Time", .value = at,
                                                        .subtitle = "24-hour clock", .timeFormat = TimeFormatEnum::hm},
                                   CustomTimePickerView{.color = look.cardColor, .placeholder = "Due date", .value = at,
                                                        .isReadOnly = true, .timeFormatStyle = "EEE, MMM d",
                                                        .viewType = CustomTimePickerViewType::date}}),
                          gallerySection(context, "V3",
                                  {CustomTimePickerViewV3{.label = "STARTS", .placeholder = "Select time"},
                                   CustomTimePickerViewV3{.label = "ENDS", .placeholder = "Select time", .value = at}}),
                          gallerySection(context, "V4",
                                  {CustomTimePickerViewV4{.extraTitle = "FROM", .hintText = "Select date", .borderRadius = 12,
                                                          .viewType = CustomTimePickerViewTypeV4::date, .validator = required},
                                   CustomTimePickerViewV4{.value = at, .extraTitle = "UNTIL", .timeFormatStyle = "MMM d, y",
                                                          .viewType = CustomTimePickerViewTypeV4::date}}),
                      }};
    }
    // Option pairs a label with a string value. For the days the value is a short key, while for
    // the subjects it is a colour code that the picker reads through optionColour.
    case GalleryPage::chips: {
      using Option = ChoiceChipBaseModel<std::string>;
      const std::vector<Option> days{{"Mon", "mon"}, {"Tue", "tue"}, {"Wed", "wed"}, {"Thu", "thu"}, {"Fri", "fri"}};
      const std::vector<Option> subjects{{"Mathematics", "#5C6BC0"}, {"Physics", "#EF5350"}, {"Art", ""}};
      // Collected in a vector first because the loop below adds one section per style. In the V2
      // sample, days[0] and days[2] preselect Mon and Wed, which is possible because isMultiSelect
      // is on.
      std::vector<Widget> children{
          gallerySection(context, "V2", {ChoiceChipViewV2<Option>{.options = days, .selectedOptions = {days[0], days[2]},
                                                        .isMultiSelect = true, .title = "Repeat on",
                                                        .subtitle = "Pick the days of the week"}}),
          gallerySection(context, "V4", {ChoiceChipViewV4<Option>{.options = {{"A", "a"}, {"B", "b"}, {"C", "c"}},
                                                        .selectedOption = Option{"B", "b"}, .title = "Grade",
                                                        .isRequired = true, .chipWidth = 64}})};
      // The styles are listed by hand, so a new ItemViewType does not show up here until it is
      // added.
      for (ItemViewType type : {ItemViewType::one, ItemViewType::three, ItemViewType::four, ItemViewType::five, ItemViewType::six}) {
        // The number in the heading is the enumerator's underlying value plus one, so it follows
        // the declaration order: a value of 2 reads V3 style 3. The explicit std::function is
        // needed because a lambda and nullptr have no common type for the conditional. Styles
        // other than one get an empty function, meaning no add action.
        children.push_back(gallerySection(context, "V3 style " + std::to_string(static_cast<int>(type) + 1),
                                   {ChoiceChipViewV3<Option>{.options = days, .selectedOption = days[1], .itemViewType = type,
                                                             .onAddNew = type == ItemViewType::one ? std::function<void()>([] {}) : nullptr}}));
      }
      // Hands the option's value over as its colour, so Mathematics gives #5C6BC0. This suits
      // subjects but not days, whose values are keys like mon.
      auto colour = [](const Option& o) { return o.value; };
      // Two pickers over the same subjects: the first has no selection, the second starts with
      // Mathematics, so both looks of the closed field can be compared.
      children.push_back(gallerySection(context, "Subject picker",
                                 {ChoiceChipViewV3<Option>{.options = subjects, .title = "SUBJECT",
                                                           .viewType = ChoiceChipViewTypeV3::bottomSheet, .hint = "Select subject",
                                                           .optionColour = colour},
                                  ChoiceChipViewV3<Option>{.options = subjects, .selectedOption = subjects[0],
                                                           .viewType = ChoiceChipViewTypeV3::bottomSheet, .hint = "Select subject",
                                                           .optionColour = colour}}));
      return ListView{.children = std::move(children)};
    }
    // Splits the sample entries by position and not by date, so the group titles are labels given
    // here and are not worked out from the times.
    case GalleryPage::lists: {
      std::vector<ScheduleItem> entries = gallerySampleEntries(now);
      // Needs at least three entries, otherwise the iterator would run past the end. With the ten
      // samples this takes positions 0 to 2, the class and the two exams.
      std::vector<ScheduleItem> today(entries.begin(), entries.begin() + 3);
      // Takes the rest, positions 3 to 9, so no entry is lost or shown twice between the two
      // groups.
      std::vector<ScheduleItem> week(entries.begin() + 3, entries.end());
      // The grouped lists are slivers and go straight into the scroll view, while the small gap at
      // the top is a box and needs the adapter. The past list picks position 1, the first exam,
      // and position 5, the completed task, and is given no tap or check callbacks.
      return CustomScrollView{.slivers = {
                                  SliverToBoxAdapter{.child = SizedBox{.height = 8}},
                                  CustomGroupedSliverList{.params = {.filter = ActivitiesTimeFilterEnums::upcoming,
                                                                     .groups = {{"Today", today}, {"This Week", week}},
                                                                     .onItemTap = [](const ScheduleItem&) {},
                                                                     .onTaskCheck = [](const ScheduleItem&) {}}},
                                  CustomGroupedSliverList{.params = {.filter = ActivitiesTimeFilterEnums::past,
                                                                     .groups = {{"Past", {entries[1], entries[5]}}}}},
                              }};
    }
    case GalleryPage::banner:
      return ListView{.children = {gallerySection(context, "Offline banner",
                                           {OfflineBanner{.lastSyncedLabel = "", .onRetry = [] {}},
                                            OfflineBanner{.lastSyncedLabel = "2:02 PM", .onRetry = [] {}}})}};
    case GalleryPage::photos:
      return ListView{.children = {
                          gallerySection(context, "Cover photo",
                                  {PhotoPickerViewV3{.imagePath = ""},
                                   PhotoPickerViewV3{.imagePath = "assets/images/book_image.png"}}),
                          gallerySection(context, "Personalise photo",
                                  {PhotoPickerViewV4{.title = "PHOTO", .imagePath = ""},
                                   PhotoPickerViewV4{.imagePath = "assets/images/book_image.png"}}),
                      }};
    // From here on the pages are widgets with their own build. What the user picks on them lives
    // in their own state where they have one, not in this class, so this switch just has to name
    // them.
    case GalleryPage::buttons:
      return ButtonsGalleryPage{};
    case GalleryPage::fields:
      return FieldsGalleryPage{};
    case GalleryPage::tabBar:
      return TabBarGalleryPage{};
    case GalleryPage::controls:
      return OtherControlsGalleryPage{};
    case GalleryPage::cards:
      return OtherCardsGalleryPage{};
    case GalleryPage::placeholders: return PlaceholdersGalleryPage{};
    case GalleryPage::seeAll: return SeeAllGalleryPage{};
    case GalleryPage::chipDropdowns: return ChipDropdownsGalleryPage{};
  }
  // Covers a page_ value that matches no case, so the gallery shows an empty body under its chips.
  return SizedBox{};
}

// The chips and the body are both derived from page_ in the same pass, so the highlighted chip and
// the page shown can't disagree.
Widget WidgetGalleryState::build(BuildContext& context) {
  const WidgetLook& look = WidgetLook::of(context);
  std::vector<Widget> chips;
  // Shared by the chip handlers, which run after build has returned. A weak handle keeps them from
  // extending the life of the state or touching it once it is gone.
  auto weak = weakHandle(this);
  for (GalleryPage p : allGalleryPages()) {
    bool selected = p == page_;
    // p is captured by value so that each handler keeps its own page; a reference to the loop
    // variable would dangle by the time of the tap. The name is copied into a std::string because
    // galleryPageName returns only a view.
    chips.push_back(CustomInkWell{.onTap = [weak, p] {
                                    if (auto s = weak.lock(); s && s->mounted()) s->showPage(p);
                                  },
                                  .padding = EdgeInsets::symmetric(12, 6),
                                  .color = selected ? kAccentBlue : kAccentBlue.withOpacity(0.1),
                                  .borderRadius = BorderRadius::circular(16),
                                  .child = Text{.data = std::string(galleryPageName(p)),
                                                .style = poppinsMedium12(context).merge({.color = selected ? Colors::white : kAccentBlue})}});
  }
  // The header takes the height it needs, and Wrap breaks the chips onto further lines when the
  // width runs out. Expanded then gives the page the height that is left; without it a scrolling
  // page inside a Column would have no height limit to scroll within.
  return Container{.color = look.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {Padding{.padding = EdgeInsets{16, 16, 16, 8},
                                                        .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                        .spacing = 8,
                                                                        .children = {Text{.data = "Widget gallery",
                                                                                          .style = bebasNeueRegular28(context).merge({.color = look.textColor})},
                                                                                     Wrap{.spacing = 8, .runSpacing = 8, .children = chips}}}},
                                                Expanded{.child = buildPage(context)}}}};
}

}  // namespace plannora
