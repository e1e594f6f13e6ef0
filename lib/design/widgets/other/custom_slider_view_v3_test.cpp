// The progress slider: values clamped into 0-100, the fill, the thumb and their colours, taps
// and drags that move it, one debounced report after the finger rests, and read-only mode.
#include "lib/design/widgets/other/custom_slider_view_v3.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace custom_slider_view_v3_test {
namespace {

using namespace ui;

// At 200 pixels one percent is 2 pixels, which the expected widths and positions below build on.
constexpr double kWidth = 200;
// The inset makes screen and slider coordinates differ, so a tap handled in screen coordinates
// would give a wrong value.
constexpr double kLeft = 20;

// Plays the owner. Pumping it again with another value keeps the tree's shape, so the slider's
// state survives and takes the change through didUpdateWidget. The callback keeps the pointer, so
// each test declares its reports before the tester to let them outlive the tree.
Widget slider(double value, std::vector<double>* reports, bool readOnly = false) {
  return testing::themed(PlannoraThemeEnum::light,
                         Align{.alignment = Alignment::topLeft(),
                               .child = Padding{.padding = EdgeInsets{kLeft, 0, 0, 0},
                                                .child = SizedBox{.width = kWidth,
                                                                  .child = CustomSliderViewV3{
                                                                      .value = value,
                                                                      .onChanged = [reports](double v) { reports->push_back(v); },
                                                                      .isReadOnly = readOnly}}}});
}

Finder fill() { return find::byKey(ValueKey("fill")); }
double fillWidth(WidgetTester& t) { return t.getRect(fill()).width; }
Color fillColor(WidgetTester& t) { return *t.widget<Container>(fill()).decoration->color; }
Finder thumb() { return find::byKey(ValueKey("thumb")); }
// Measured from the track's start rather than the screen's, to match the numbers in the cases.
double thumbLeft(WidgetTester& t) { return t.getRect(thumb()).left - kLeft; }

TEST(CustomSliderViewV3, ValuesAreClampedAndDrawnWithTheirFillAndThumb) {
  struct Case {
    const char* note;
    double value;
    double fillWidth;
    Color fillColor;
    std::optional<double> thumbLeft;  // none: no thumb
  };
  const Case cases[] = {
      {"100: a full green bar and no thumb", 100, kWidth, Color{0xFF34A853}, std::nullopt},
      {"150 shows as 100", 150, kWidth, Color{0xFF34A853}, std::nullopt},
      {"0: a 5-pixel blue stub, the thumb at the start", 0, 5, Color{0xFF2196F3}, 0},
      {"below 0 shows as 0", -20, 5, Color{0xFF2196F3}, 0},
      {"half: the thumb centred on the fill's end", 50, 100, Color{0xFF2196F3}, 90},
      {"near the end the thumb stops at the track's end", 99, 198, Color{0xFF2196F3}, kWidth - 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<double> reports;
    WidgetTester t;
    t.pumpWidget(slider(c.value, &reports));
    EXPECT_EQ(fillWidth(t), c.fillWidth);
    EXPECT_EQ(fillColor(t), c.fillColor);
    EXPECT_EQ(t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value(), std::clamp(c.value, 0.0, 100.0));
    // Stops the test on a mismatch, since measuring a thumb that is not there would tell nothing.
    ASSERT_EQ(t.any(thumb()), c.thumbLeft.has_value());
    if (c.thumbLeft) {
      EXPECT_NEAR(thumbLeft(t), *c.thumbLeft, 0.01);
    }
    EXPECT_EQ(t.getSize(find::byType<CustomSliderViewV3>()).height, 20);
    EXPECT_TRUE(reports.empty()) << "showing a value reports nothing";
  }
}

TEST(CustomSliderViewV3, ATapMovesTheValueAndReportsItAHundredMillisecondsLater) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(10, &reports));
  const double y = t.getCenter(find::byType<CustomSliderViewV3>()).dy;
  // 150 pixels into the 200-pixel track is 75 %.
  t.tapAt({kLeft + 150, y});
  // Draws a frame without moving the clock, so the 50, 49 and 1 ms below add up to the 100 ms
  // delay counted from the tap.
  t.pump();
  EXPECT_DOUBLE_EQ(t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value(), 75);
  // The fill and the thumb move there over 150 ms.
  t.pump(std::chrono::milliseconds(50));
  // The thumb travels from 10 (a fill of 20 less half the thumb) to 140 (150 less 10); after 50 of
  // its 150 ms it must be strictly between them.
  EXPECT_GT(thumbLeft(t), 10);
  EXPECT_LT(thumbLeft(t), 140);
  t.pump(std::chrono::milliseconds(49));
  EXPECT_TRUE(reports.empty());
  t.pump(std::chrono::milliseconds(1));
  EXPECT_EQ(reports, (std::vector<double>{75}));
  t.pumpAndSettle();
  EXPECT_NEAR(thumbLeft(t), 140, 0.01);
  EXPECT_EQ(fillWidth(t), 150);
}

TEST(CustomSliderViewV3, ADragReportsOnceWithItsFinalValueAfterTheLastMove) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(50, &reports));
  const Offset start = t.getCenter(find::byType<CustomSliderViewV3>());
  // Steps 40 ms apart: the debounce restarts at each, so nothing is reported on the way.
  t.sendPointer({.kind = PointerEvent::Kind::down, .pointer = 7, .position = start});
  Offset at = start;
  for (int step = 0; step < 5; ++step) {
    at = at + Offset{10, 0};
    t.sendPointer({.kind = PointerEvent::Kind::move, .pointer = 7, .position = at});
    // Five steps take 200 ms, twice the delay, so a timer that was not restarted by each move
    // would have reported by now.
    t.pump(std::chrono::milliseconds(40));
  }
  EXPECT_TRUE(reports.empty());
  t.sendPointer({.kind = PointerEvent::Kind::up, .pointer = 7, .position = at});
  // The last move was already followed by 40 ms, so these 59 reach 99 ms and the next one
  // completes the delay. Lifting the finger does not restart it.
  t.pump(std::chrono::milliseconds(59));
  EXPECT_TRUE(reports.empty());
  t.pump(std::chrono::milliseconds(1));
  ASSERT_EQ(reports.size(), 1u);
  const double expected = t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value();
  EXPECT_DOUBLE_EQ(reports[0], expected);
  // How much of the travel counts as dragging is left to the gesture handling, so the value is
  // bounded, not fixed: 50 pixels are at most 25 %, added to the initial 50.
  EXPECT_GT(expected, 50);
  EXPECT_LE(expected, 75) << "at most the 50 px moved, over a 200 px track";
  // A further second shows that the lifted finger brings no second report.
  t.pump(std::chrono::seconds(1));
  EXPECT_EQ(reports.size(), 1u);
}

TEST(CustomSliderViewV3, DragsStopAtTheTracksEnds) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(90, &reports));
  // Only 20 pixels are left above 90 %, so 300 runs well past the end and must stop at exactly
  // 100.
  t.drag(find::byType<CustomSliderViewV3>(), {300, 0});
  t.pumpAndSettle();
  EXPECT_EQ(t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value(), 100);
  EXPECT_FALSE(t.any(thumb())) << "at 100 the thumb goes";
  // With the thumb gone the slider must still take drags, since the input covers the whole box and
  // not just the thumb.
  t.drag(find::byType<CustomSliderViewV3>(), {-500, 0});
  t.pumpAndSettle();
  EXPECT_EQ(t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value(), 0);
  EXPECT_EQ(reports.back(), 0);
}

TEST(CustomSliderViewV3, ReachingAHundredTurnsTheFillGreenOverAHundredAndFiftyMilliseconds) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(90, &reports));
  EXPECT_NEAR(t.getCenter(thumb()).dy, t.getCenter(find::byType<CustomSliderViewV3>()).dy, 0.01) << "centred on the track";
  // The same state gets 100 from the owner, so the fill animates from 180 to 200 pixels instead of
  // starting over.
  t.pumpWidget(slider(100, &reports));
  // No time has passed yet: the thumb follows the target value, not the fill on screen.
  EXPECT_FALSE(t.any(thumb()));
  // Half of the 150 ms, where colour and width must both lie between their ends.
  t.pump(std::chrono::milliseconds(75));
  const Color midway = fillColor(t);
  EXPECT_NE(midway, (Color{0xFF2196F3}));
  EXPECT_NE(midway, (Color{0xFF34A853}));
  EXPECT_GT(fillWidth(t), 180);
  EXPECT_LT(fillWidth(t), 200);
  t.pump(std::chrono::milliseconds(75));
  EXPECT_EQ(fillColor(t), (Color{0xFF34A853}));
  EXPECT_EQ(fillWidth(t), kWidth);
  EXPECT_TRUE(reports.empty()) << "the owner's own change is not reported back";
}

TEST(CustomSliderViewV3, ReadOnlyIgnoresTapsAndDrags) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(30, &reports, true));
  // Neither gesture could pass unnoticed: a tap at the centre would set 50, and the drag would add
  // up to 40 to the value.
  t.tap(find::byType<CustomSliderViewV3>());
  t.drag(find::byType<CustomSliderViewV3>(), {80, 0});
  t.pumpAndSettle();
  EXPECT_EQ(t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>()).value(), 30);
  EXPECT_TRUE(reports.empty());
}

TEST(CustomSliderViewV3, ANewValueFromTheOwnerReplacesTheDraggedOneAndTheSameValueKeepsIt) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(20, &reports));
  // 120 of 200 pixels is 60 %, a value the owner never gave.
  t.tapAt({kLeft + 120, t.getCenter(find::byType<CustomSliderViewV3>()).dy});
  t.pumpAndSettle();
  // The reference stays good over the pumps below because the rebuilds keep this state; a replaced
  // state would break the test's premise.
  auto& state = t.state<CustomSliderViewV3State>(find::byType<CustomSliderViewV3>());
  EXPECT_EQ(state.value(), 60);
  t.pumpWidget(slider(20, &reports));  // the owner rebuilds with its old value
  EXPECT_EQ(state.value(), 60) << "an unchanged value keeps the dragged one";
  t.pumpWidget(slider(140, &reports));
  EXPECT_EQ(state.value(), 100) << "a new value replaces it, clamped";
  t.pumpAndSettle();
}

TEST(CustomSliderViewV3, AReportStillPendingWhenTheSliderGoesIsDropped) {
  std::vector<double> reports;
  WidgetTester t;
  t.pumpWidget(slider(20, &reports));
  t.tap(find::byType<CustomSliderViewV3>());
  // Halfway through the delay, so the report is still waiting when the slider is replaced.
  t.pump(std::chrono::milliseconds(50));
  t.pumpWidget(SizedBox{});
  // Goes well past the moment the report was due, so an uncancelled timer would show up in the
  // list.
  t.pump(std::chrono::milliseconds(200));
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace custom_slider_view_v3_test
}  // namespace plannora
