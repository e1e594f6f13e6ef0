#pragma once
// The global search screen. SearchScreen provides the registered SearchScreenCubit (its route's
// scope made it) to SearchScreenWidget, which owns the text controller and shows: the search
// field with the kind filter button; while a search runs, shimmering placeholders; with no
// results, "No results found" (or, after a failure, the failure's message); otherwise the
// header `Results for "<text>" (+<count>)` and one block per kind with a card per entry.
// A card opens the entry's detail page under "/home-screen/search_screen_route".
//
// The field's clear action leaves the screen when the field is already empty; otherwise it
// empties the field and the results.
//
//   GoRouteWrapper{.dependencies = std::make_shared<SearchScreenDependencies>(), .child = SearchScreen{}}
//
// Threading: UI loop only.
#include <memory>

#include "lib/features/search/search_screen_cubit.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

inline constexpr const char* kSearchRoute = "/home-screen/search_screen_route";

struct SearchScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class SearchScreenWidgetState;
struct SearchScreenWidget {
  ui::Key key;
  using State = SearchScreenWidgetState;
};

class SearchScreenWidgetState : public ui::State<SearchScreenWidget> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget content(ui::BuildContext& context, const SearchScreenState& state);

  std::shared_ptr<SearchScreenCubit> cubit_;
  ui::TextEditingController query_;
};

// The header above the results: Results for "<query>" (+<count>).
std::string searchResultsHeader(const std::string& query, int count);

}  // namespace plannora
