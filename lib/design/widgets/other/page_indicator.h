#pragma once
// PageIndicator: the onboarding slides' dots: one per page in a row from the start edge, the
// current page's a wide accent pill (20 w by 8 h), the others grey circles (8 w by 8 h), each
// followed by 5 w of space. A dot changes size and colour over 300 ms, easing in and out.
//
// Lifecycle of the state: it keeps nothing beyond the widget's two values.
//
//   PageIndicator{.pageCount = slides.size(), .currentIndex = page}
//
// Threading: UI loop only.
#include "platform/ui/color.h"
#include "platform/ui/state.h"

namespace plannora {

class PageIndicatorState;

struct PageIndicator {
  static constexpr ui::Color kCurrentColor{0xFF0093F4};
  static constexpr ui::Color kOtherColor{0xFFDFDFDF};

  ui::Key key;
  int pageCount = 0;
  int currentIndex = 0;
  using State = PageIndicatorState;
};

class PageIndicatorState : public ui::State<PageIndicator> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
};

}  // namespace plannora
