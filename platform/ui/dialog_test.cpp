// Overlays: dialogs, bottom sheets and menus hand back their values (none when dismissed), a
// barrier closes only what is dismissible, toasts leave after their duration.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

namespace plannora::ui {
namespace dialog_test {
namespace {

// A tester showing a navigator with one page. context() and navigator() dereference what the key
// finds, so call them only while that navigator is mounted, not after a test has pumped another
// tree.
struct Host {
  WidgetTester tester;
  GlobalKey<NavigatorState> navigatorKey;
  Host() {
    tester.pumpWidget(Navigator{.key = navigatorKey,
                                .pages = {Page{.key = "home", .name = "home", .child = Center{.child = Text{.data = "home"}}}}});
  }
  BuildContext& context() { return *navigatorKey.currentContext(); }
  NavigatorState& navigator() { return *navigatorKey.currentState(); }
  // Runs the task on the tester's executor and stores its answer in `out`. The outer optional
  // tells whether the task has finished, the inner one whether it brought a value: an empty `out`
  // is still waiting, while a filled one holding nullopt was dismissed. `out` is kept by reference
  // and must outlive the task.
  template <class T>
  void capture(Task<std::optional<T>> task, std::optional<std::optional<T>>& out) {
    spawn(tester.executor(), std::move(task), [&out](std::exception_ptr, std::optional<T> v) { out = std::move(v); });
  }
};

// A button that pops its route with `value`.
struct PopButton {
  std::string label;
  std::string value;
  Widget build(BuildContext& context) const {
    // The tap handler runs after build has returned, so it holds the context by pointer and its
    // own copy of the value, and does not refer to this widget.
    BuildContext* ctx = &context;
    return GestureDetector{.behavior = HitTestBehavior::opaque,
                           .onTap = [ctx, v = value] { Navigator::pop(*ctx, v); },
                           .child = Text{.data = label}};
  }
};

// Both buttons pop a std::string, so these options belong with showDialog<std::string>.
DialogOptions confirmDialog(bool dismissible) {
  return DialogOptions{.builder = [](BuildContext&) -> Widget {
                         return AlertDialog{.title = Text{.data = "Sure?"},
                                            .actions = {PopButton{"Yes", "yes"}, PopButton{"No", "no"}}};
                       },
                       .barrierDismissible = dismissible};
}

TEST(Dialog, ReturnsTheValueItWasPoppedWith) {
  Host h;
  std::optional<std::optional<std::string>> got;
  // The route is pushed during this call; the pump that follows builds it, so its text can be
  // found.
  h.capture(showDialog<std::string>(h.context(), confirmDialog(false)), got);
  h.tester.pump();
  EXPECT_TRUE(h.tester.any(find::text("Sure?")));
  EXPECT_TRUE(h.tester.any(find::text("home")));  // a dialog does not hide the page below
  h.tester.tap(find::text("Yes"));
  h.tester.pump();
  EXPECT_FALSE(h.tester.any(find::text("Sure?")));
  ASSERT_TRUE(got.has_value());
  // *got is itself an optional, so this also fails when the dialog closed without a value.
  EXPECT_EQ(*got, "yes");
}

TEST(Dialog, ABarrierTapClosesOnlyADismissibleDialog) {
  struct Case {
    const char* note;
    bool dismissible;
    bool openAfterTap;
  };
  for (const Case& c : {Case{"dismissible: closes with no value", true, false},
                        Case{"not dismissible: stays open", false, true}}) {
    SCOPED_TRACE(c.note);
    // Declared before the host: a dialog still open at the end is answered (with nothing) while
    // the host goes, and its answer is written here.
    std::optional<std::optional<std::string>> got;
    Host h;
    h.capture(showDialog<std::string>(h.context(), confirmDialog(c.dismissible)), got);
    h.tester.pump();
    // The dialog keeps insets of 40 and 24 from the screen's edges, so a point 5 from both the
    // left and the top lies on the barrier whatever the size of the box.
    h.tester.tapAt({5, 5});  // outside the dialog box
    h.tester.pump();
    EXPECT_EQ(h.tester.any(find::text("Sure?")), c.openAfterTap);
    if (c.openAfterTap) {
      // Still open, so the task has not finished and even the outer optional is empty.
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      // Finished without a value: the outer optional is set and the inner one is empty.
      EXPECT_FALSE(got->has_value());
    }
  }
}

TEST(BottomSheet, ReturnsAValueOrNoneWhenDismissed) {
  Host h;
  // Makes fresh options for each sheet, because showing one takes them over.
  auto sheet = [] {
    return BottomSheetOptions{.builder = [](BuildContext&) -> Widget {
      return SizedBox{.height = 200, .child = PopButton{"Pick", "picked"}};
    }};
  };
  std::optional<std::optional<std::string>> first, second;
  h.capture(showModalBottomSheet<std::string>(h.context(), sheet()), first);
  h.tester.pump();
  Rect box = h.tester.getRect(find::text("Pick"));
  // The screen is 852 high and the sheet 200, so the sheet starts at 652; the extra 1 leaves room
  // for rounding.
  EXPECT_GT(box.top, 852 - 200 - 1);  // at the bottom of the screen
  h.tester.tap(find::text("Pick"));
  h.tester.pump();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, "picked");

  h.capture(showModalBottomSheet<std::string>(h.context(), sheet()), second);
  h.tester.pump();
  // Near the top of the screen, far above the sheet, so the tap lands on the barrier.
  h.tester.tapAt({10, 10});
  h.tester.pump();
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(second->has_value());
  EXPECT_FALSE(h.tester.any(find::text("Pick")));
}

TEST(BottomSheet, DraggingItDownClosesIt) {
  Host h;
  std::optional<std::optional<std::string>> got;
  h.capture(showModalBottomSheet<std::string>(h.context(), BottomSheetOptions{.builder = [](BuildContext&) -> Widget {
                                                return SizedBox{.height = 200, .child = Text{.data = "Sheet"}};
                                              }}),
            got);
  h.tester.pump();
  // 150 down is three quarters of the sheet's height of 200, enough to close it on release. The
  // answer is then the same as for a barrier tap: finished, with no value.
  h.tester.drag(find::text("Sheet"), {0, 150});
  h.tester.pump();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->has_value());
}

TEST(DraggableScrollableSheet, DragsBetweenItsMinimumAndMaximum) {
  WidgetTester tester;
  auto controller = std::make_shared<DraggableScrollableController>();
  tester.pumpWidget(DraggableScrollableSheet{.initialChildSize = 0.5,
                                             .minChildSize = 0.25,
                                             .maxChildSize = 0.95,
                                             .controller = controller,
                                             .builder = [](BuildContext&) -> Widget { return Text{.data = "list"}; }});
  // The controller already reports the initial size after the first build, before any drag.
  EXPECT_DOUBLE_EQ(controller->size(), 0.5);
  // 2000 is further than the sheet can travel, so the size has to stop at the maximum; the drag
  // back down tests the minimum the same way.
  tester.drag(find::text("list"), {0, -2000});
  tester.pump();
  EXPECT_DOUBLE_EQ(controller->size(), 0.95);
  tester.drag(find::text("list"), {0, 2000});
  tester.pump();
  EXPECT_DOUBLE_EQ(controller->size(), 0.25);
  // The controller can set a size between the limits without a drag.
  controller->jumpTo(0.6);
  tester.pump();
  EXPECT_DOUBLE_EQ(controller->size(), 0.6);
}

TEST(Toast, DisappearsAfterItsDurationOnTheClock) {
  Host h;
  showToast(h.context(), ToastOptions{.message = "Link copied", .duration = std::chrono::seconds(2)});
  h.tester.pump();
  EXPECT_TRUE(h.tester.any(find::byType<ToastView>()));
  // 1999 ms of the 2 s have passed and the toast is still up; the single millisecond pumped next
  // completes the duration and removes it.
  h.tester.pump(std::chrono::milliseconds(1999));
  EXPECT_TRUE(h.tester.any(find::text("Link copied")));
  h.tester.pump(std::chrono::milliseconds(1));
  EXPECT_FALSE(h.tester.any(find::text("Link copied")));
}

TEST(Toast, ANewToastTakesThePlaceOfOneStillShowing) {
  Host h;
  auto first = showToast(h.context(), ToastOptions{.message = "Image Uploaded..", .duration = std::chrono::seconds(2)});
  // Leaves the first toast 1500 ms short of its end, so it is still showing when the second
  // arrives.
  h.tester.pump(std::chrono::milliseconds(500));
  showToast(h.context(), ToastOptions{.message = "Saved", .duration = std::chrono::seconds(2)});
  h.tester.pump();
  // The handle of the replaced toast reports it closed, though nobody called close() on it.
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(h.tester.any(find::text("Image Uploaded..")));
  EXPECT_EQ(h.tester.findAll(find::byType<ToastView>()).size(), 1u);
  EXPECT_EQ(h.tester.clock().pendingTimers(), 1u) << "the replaced toast's timer went with it";
  // The new one keeps its own full duration.
  h.tester.pump(std::chrono::milliseconds(1999));
  // This is 2499 ms after the first toast was shown. Its timer would have run out at 2000 ms, so
  // the second toast would be gone by now if that timer could still close it.
  EXPECT_TRUE(h.tester.any(find::text("Saved")));
  h.tester.pump(std::chrono::milliseconds(1));
  EXPECT_FALSE(h.tester.any(find::text("Saved")));
}

TEST(Toast, GoesWithItsOverlayAndLeavesNoTimer) {
  struct Case {
    const char* note;
    bool closeFirst;
  };
  for (const Case c : {Case{"the tree goes while the toast is up", false},
                       Case{"closed by its handle, then the tree goes", true}}) {
    SCOPED_TRACE(c.note);
    Host h;
    auto toast = showToast(h.context(), ToastOptions{.message = "Saved", .duration = std::chrono::seconds(2)});
    h.tester.pump();
    // The one pending timer is the toast's own, which makes the zero counts below meaningful.
    EXPECT_EQ(h.tester.clock().pendingTimers(), 1u);
    if (c.closeFirst) {
      // Closing by hand has to cancel the timer at once, not leave it to run out with nothing to
      // close.
      toast->close();
      h.tester.pump();
      EXPECT_FALSE(toast->isOpen());
      EXPECT_EQ(h.tester.clock().pendingTimers(), 0u);
    }
    // Replaces the whole tree, the navigator and the toast's overlay with it. In both cases no
    // text and no timer may remain, so a toast that was already closed must cope with its overlay
    // going too.
    h.tester.pumpWidget(Text{.data = "another screen"});
    EXPECT_FALSE(h.tester.any(find::text("Saved")));
    EXPECT_EQ(h.tester.clock().pendingTimers(), 0u);
  }
}

TEST(PopupMenu, ATapOutsideClosesItWithNoValue) {
  Host h;
  auto menu = [] {
    // The anchor is left, top, width and height: it starts at 100 and is 40 high, so its lower
    // edge is at 140, the limit checked below.
    return MenuOptions{.anchor = {100, 100, 80, 40},
                       .items = {PopupMenuItem{.value = std::string("edit"), .child = Text{.data = "Edit"}},
                                 PopupMenuItem{.value = std::string("delete"), .child = Text{.data = "Delete"}}}};
  };
  // One result for each menu, so the answer of the second cannot hide that of the first.
  std::optional<std::optional<std::string>> outside, picked;
  h.capture(showMenu<std::string>(h.context(), menu()), outside);
  h.tester.pump();
  EXPECT_EQ(h.tester.getRect(find::text("Edit").first()).top >= 140, true);  // under the anchor
  // Far below the anchor and the two short items, so the tap misses the menu.
  h.tester.tapAt({380, 800});
  h.tester.pump();
  EXPECT_FALSE(h.tester.any(find::text("Edit")));
  ASSERT_TRUE(outside.has_value());
  EXPECT_FALSE(outside->has_value());

  h.capture(showMenu<std::string>(h.context(), menu()), picked);
  h.tester.pump();
  // Tapping an item closes the menu with that item's `value`, not with its label: "Delete" on
  // screen, "delete" in the result.
  h.tester.tap(find::text("Delete"));
  h.tester.pump();
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, "delete");
}

}  // namespace
}  // namespace dialog_test
}  // namespace plannora::ui
