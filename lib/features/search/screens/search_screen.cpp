/*
 * Shows the global search as one scrolling page: the field and filter button stay on top, and the
 * part below follows the cubit's state. Text goes to doSearch and ticked kinds to updateFilters;
 * the states they emit make the BlocBuilder call content() again. The cubit must already be
 * registered with the service locator when SearchScreen builds. The field's and the filter's
 * callbacks hold the cubit weakly, so a late call does nothing once it is gone.
 */
#include "lib/features/search/screens/search_screen.h"

#include "lib/design/dimensions.h"
#include "lib/design/fields/search_text_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/list_items/schedule_item_view.h"
#include "lib/features/common/entry_navigation.h"
#include "lib/features/search/widgets/search_widgets.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

Widget searchSliver(Widget child) { return SliverToBoxAdapter{.child = std::move(child)}; }

// "TASK" -> "Task".
std::string kindLabel(const std::string& key) {
  // The first character is kept as it is, and an empty key gives an empty label. The cast to
  // unsigned char is needed because std::tolower is undefined for negative char values.
  std::string label = key;
  for (std::size_t i = 1; i < label.size(); ++i) label[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
  return label;
}

Widget placeholder(BuildContext& context, double width, double height) {
  return Container{.decoration = BoxDecoration{.color = ui::Color{0xFF383838}.withOpacity(0.3),
                                               .borderRadius = kRadiusAll(ScreenUnits::of(context).r(12))},
                   .width = width,
                   .height = height};
}

// The child is built once and handed back to the builder as `c`, so each step of the animation
// only wraps it in a new opacity.
Widget fadeIn(Key key, Widget child) {
  return TweenAnimationBuilder{.key = std::move(key),
                               .begin = 0.0,
                               .end = 1.0,
                               .duration = std::chrono::milliseconds(300),
                               .curve = Curves::easeOut,
                               .builder = [](BuildContext&, double v, const Widget& c) -> Widget {
                                 return Opacity{.opacity = v, .child = c};
                               },
                               .child = std::move(child)};
}

}  // namespace

// The query "essay" with 3 gives: Results for "essay" (+3). The query goes in as typed, without
// escaping.
std::string searchResultsHeader(const std::string& query, int count) {
  return "Results for \"" + query + "\" (+" + std::to_string(count) + ")";
}

Widget SearchScreen::build(BuildContext&) const {
  return BlocProvider<SearchScreenCubit>{.value = sl().get<SearchScreenCubit>(), .child = SearchScreenWidget{}};
}

void SearchScreenWidgetState::initState() { cubit_ = BlocProvider<SearchScreenCubit>::shared(context()); }

Widget SearchScreenWidgetState::build(BuildContext&) {
  // The builder is kept after this call returns. A weak handle lets the state go, and the builder
  // then yields an empty widget.
  auto self = weakHandle(this);
  return BlocBuilder<SearchScreenCubit>{
      .bloc = cubit_,
      .builder = [self](BuildContext& context, const SearchScreenState& state) -> Widget {
        auto s = self.lock();
        return s ? s->content(context, state) : Widget{};
      }};
}

// Lays out the slivers for one state. Loading is tested first because doSearch leaves the previous
// results in the state while a new search runs; testing the results first would show the old cards
// instead of placeholders.
Widget SearchScreenWidgetState::content(BuildContext& context, const SearchScreenState& state) {
  const ScreenUnits units = ScreenUnits::of(context);
  const double screenWidth = MediaQuery::of(context).size.width;
  const ui::Color text = newDesignSystemColor(context).textColor;
  BuildContext* screen = &context;
  std::weak_ptr<SearchScreenCubit> weak = cubit_;
  auto self = weakHandle(this);

  Widget field = SearchTextField{.controller = &query_,
                                 .onSearch = [weak](const std::string& q) {
                                   if (auto c = weak.lock()) c->doSearch(q);
                                 },
                                 .onClear = [self, weak, screen] {
                                   auto s = self.lock();
                                   // `screen` is a plain pointer, so here it is used only after
                                   // checking that the state is alive and mounted.
                                   if (!s || !s->mounted()) return;
                                   // The text is tested before it is cleared: with "bio" in the
                                   // field, one tap empties it and a second one leaves. canPop
                                   // keeps the screen in place when there is no page to go back
                                   // to.
                                   if (s->query_.text().empty()) {
                                     GoRouter& router = GoRouter::of(*screen);
                                     if (router.canPop()) router.pop();
                                     return;
                                   }
                                   s->query_.clear();
                                   // Searching for the empty text also takes a new ticket, so an
                                   // answer still on its way can't refill the emptied screen.
                                   if (auto c = weak.lock()) c->doSearch("");
                                 }};
  std::vector<Widget> slivers{searchSliver(SafeArea{
      .bottom = false,
      .child = Padding{.padding = EdgeInsets{units.w(15), units.h(8), units.w(5), units.h(4)},
                       .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                    .children = {Expanded{.child = field}, SizedBox{.width = units.w(12)},
                                                 PopUpFilterButton{.filters = state.filters,
                                                                   .onChanged = [weak](const std::vector<DropDownFilterItem>& kinds) {
                                                                     if (auto c = weak.lock()) c->updateFilters(kinds);
                                                                   }}}}}})};

  if (state.stateEnum == SearchScreenStateEnum::loading) {
    // One short bar, then three rows with a gap of 10 before each: 10 + 3 x (10 + 54) = 202 height
    // units.
    std::vector<Widget> bars{placeholder(context, units.w(50), units.h(10))};
    for (int i = 0; i < 3; ++i) {
      bars.push_back(SizedBox{.height = units.h(10)});
      bars.push_back(placeholder(context, screenWidth, units.h(54)));
    }
    slivers.push_back(searchSliver(SizedBox{.height = units.h(10)}));
    slivers.push_back(searchSliver(Padding{.padding = EdgeInsets{units.w(15), units.h(10), units.w(15), 0},
                                  .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(bars)}}));
  } else if (state.searchResults.empty()) {
    // A screen that has not searched yet lands in this branch too. A failure without a message
    // falls back to the same "No results found".
    const bool failed = state.stateEnum == SearchScreenStateEnum::failed && !state.errorMessage.empty();
    slivers.push_back(searchSliver(SizedBox{.height = units.h(75)}));
    slivers.push_back(searchSliver(Center{.child = Column{
        .mainAxisSize = MainAxisSize::min,
        .children = {CustomImageView{.imagePath = "assets/svgs/info_icon.svg",
                                     .width = 32,
                                     .height = 32,
                                     .color = newDesignSystemColor(context).fieldBackgroundColor},
                     SizedBox{.height = units.h(10)},
                     Padding{.padding = EdgeInsets::symmetric(units.w(30), 0),
                             .child = Text{.data = failed ? state.errorMessage : "No results found",
                                           .style = poppinsRegular14(context).merge({.color = text.withOpacity(0.6)}),
                                           .textAlign = TextAlign::center}}}}}));
  } else {
    slivers.push_back(searchSliver(SizedBox{.height = units.h(8)}));
    // The count is the size of the whole answer, so it stays when filters hide blocks and can
    // exceed the number of cards shown.
    slivers.push_back(searchSliver(Padding{.padding = EdgeInsets{units.w(20), 0, 0, 0},
                                  .child = Text{.data = searchResultsHeader(query_.text(), state.totalSearchResults),
                                                .style = poppinsMedium12(context).merge({.color = text})}}));
    slivers.push_back(searchSliver(SizedBox{.height = units.h(10)}));
    std::vector<Widget> blocks;
    // The filters apply here and not in the empty test above: with all kinds switched off, the
    // header stays and no block follows it.
    for (const auto& [kind, items] : state.getSearchResults()) {
      std::vector<Widget> column{Text{.data = kindLabel(kind), .style = poppinsMedium14(context).merge({.color = text})},
                                 SizedBox{.height = units.h(14)}};
      for (const ScheduleItem& item : items) {
        // The item is captured by copy, since a tap comes after this loop's `item` is gone.
        column.push_back(ScheduleItemView{.title = titleV2(item),
                                          .subtitle = time(item),
                                          .image = image(item),
                                          .onTap = [screen, item] { openEntry(*screen, item, kSearchRoute); }});
        column.push_back(SizedBox{.height = units.h(12)});
      }
      // This gap goes between blocks only. A block already ends with the 12 under its last card,
      // so the next title sits 20 below that card.
      if (!blocks.empty()) blocks.push_back(SizedBox{.height = units.h(8)});
      // The key names the kind, so a rebuild matches blocks by kind and not by position when a
      // filter removes an earlier one.
      blocks.push_back(fadeIn(ValueKey<std::string>("block-" + kind),
                              Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(column)}));
    }
    slivers.push_back(searchSliver(Padding{.padding = EdgeInsets::symmetric(units.w(20), 0),
                                  .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(blocks)}}));
    slivers.push_back(searchSliver(SizedBox{.height = units.h(25)}));
  }
  return Scaffold{.body = CustomScrollView{.physics = ScrollPhysics::always, .slivers = std::move(slivers)}};
}

}  // namespace plannora
