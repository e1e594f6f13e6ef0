#pragma once
// The loading placeholders screens show while their first page loads. Every bar is a
// ShimmerBox (radius 7 r, #383838 at 30 %) under the standard shimmer.
//
// GenericShimmerListItem: a card 115 h tall (the generic theme's card colour, radius 10 r, a
//   soft shadow) with bars 140 w and 100 w wide, then a row of a 70 w and a 35 w bar.
// GenericListItemShimmer: two of them, one under the other.
// HomePageShimmer: the dashboard header's placeholder: three title bars and a strip of chips.
// ICalItemShimmer: one full-width bar, 40 h, black at 10 %, radius 5 r.
// ProfilePageShimmer: the profile screen's header bar, picture and detail bars.
// ShimmerTypeMapper::getSliverShimmerType: the list-loading placeholder as a sliver.
//
//   CustomScrollView{.slivers = {loading ? ShimmerTypeMapper::getSliverShimmerType() : list}}
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct GenericShimmerListItem {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct GenericListItemShimmer {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageShimmer {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ICalItemShimmer {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ProfilePageShimmer {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ShimmerTypeMapper {
  static ui::Widget getSliverShimmerType();
};

}  // namespace plannora
