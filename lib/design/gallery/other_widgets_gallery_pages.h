#pragma once
// The widget gallery's pages of the tab bar and the other shared widgets, live: taps move the
// bar's highlight, the selector, the chips, the filter rows and the slider as they would on a
// screen.
//   TabBarGalleryPage        the bar over a coloured page, plain and with titles;
//   OtherControlsGalleryPage app bar, segmented selector, chip row, slider, filter rows, list
//                            rows, alert-sound row, painted box, rules;
//   OtherCardsGalleryPage    family-connect tag, focus-timer card, page dots, tour bubble,
//                            notification pop-up, sign-in header, sliver text.
//
//   TabBarGalleryPage{}   OtherControlsGalleryPage{}   OtherCardsGalleryPage{}
//
// Lifetime: each page's state holds its sample selections. Threading: UI loop only.
#include <string>

#include "platform/ui/state.h"

namespace plannora {

class TabBarGalleryPageState;
struct TabBarGalleryPage {
  ui::Key key;
  using State = TabBarGalleryPageState;
};
class TabBarGalleryPageState : public ui::State<TabBarGalleryPage> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  int selected_ = 0, titledSelected_ = 1;
};

class OtherControlsGalleryPageState;
struct OtherControlsGalleryPage {
  ui::Key key;
  using State = OtherControlsGalleryPageState;
};
class OtherControlsGalleryPageState : public ui::State<OtherControlsGalleryPage> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::string filter_ = "Active";
  int chip_ = 1;
  bool mathsShown_ = true, historyShown_ = false, alertSound_ = true;
};

struct OtherCardsGalleryPage {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
