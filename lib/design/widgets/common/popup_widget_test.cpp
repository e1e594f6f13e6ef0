// The pop-in of a floating panel, frame by frame: it fades and grows in over 200 ms along the
// ease-in-out curve, and plays again when the panel is built with a new configuration.
#include "lib/design/widgets/common/popup_widget.h"

#include <gtest/gtest.h>

#include "platform/ui/curves.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace popup_widget_test {
namespace {

using namespace ui;
using namespace std::chrono_literals;

Widget panel(std::string text) { return Center{.child = PopupWidget{.child = Text{.data = std::move(text)}}}; }

TEST(PopupWidget, FadesInOver200MillisecondsAndReplaysOnANewConfiguration) {
  WidgetTester t;
  t.pumpWidget(panel("March 2025"));
  struct Frame {
    const char* note;
    Duration after;
    double progress;
  };
  const Frame frames[] = {{"first frame", 0ms, 0.0}, {"half way", 100ms, 0.5}, {"done", 100ms, 1.0}, {"stays", 500ms, 1.0}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.note);
    t.pump(f.after);
    EXPECT_NEAR(t.state<PopupWidgetState>(find::byType<PopupWidget>()).progress(), f.progress, 1e-6);
    EXPECT_NEAR(t.opacity(find::text("March 2025")), Curves::easeInOut.transform(f.progress), 1e-6);
  }
  t.pumpWidget(panel("April 2025"));
  EXPECT_NEAR(t.opacity(find::text("April 2025")), 0.0, 1e-6) << "a new configuration pops in again";
  t.pumpAndSettle();
  EXPECT_NEAR(t.opacity(find::text("April 2025")), 1.0, 1e-6);
}

}  // namespace
}  // namespace popup_widget_test
}  // namespace plannora
