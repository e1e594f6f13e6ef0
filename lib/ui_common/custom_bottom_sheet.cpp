/*
 * Opens both kinds of sheet in the same steps: wrap the child in a tap area, describe the sheet to
 * the toolkit, then attach the caller's completion callback to the route's result. The result is
 * returned without waiting, and the header's templates turn it into a task. The callback is
 * attached before the result is handed out, so it is in place before the caller can start to wait.
 */
#include "lib/ui_common/custom_bottom_sheet.h"

#include "platform/ui/gesture_detector.h"
#include "platform/ui/theme.h"

namespace plannora {

namespace {

// Runs `whenComplete` as the sheet closes. Result listeners run inside the pop, before any
// waiter resumes (waiters resume through a post), so the caller sees the value afterwards.
void runWhenComplete(const std::shared_ptr<ui::RouteResult>& result, std::function<void()> whenComplete) {
  // Calling an empty std::function throws, so nothing is registered when the caller gave no
  // callback.
  if (!whenComplete) return;
  // The listener owns the callback, because the sheet closes after this function has returned.
  result->onComplete([fn = std::move(whenComplete)](const std::any&) {
    core_detail::runGuarded(fn, "bottom sheet whenComplete");
  });
}

ui::Widget tapArea(ui::Widget child) {
  // The empty handler is there only to claim the tap. As it does nothing, it is kept out of the
  // semantics.
  return ui::GestureDetector{.behavior = ui::HitTestBehavior::opaque, .onTap = [] {}, .excludeFromSemantics = true,
                             .child = std::move(child)};
}

}  // namespace

ui::Color bottomSheetColor(ui::BuildContext& context) {
  return ui::Theme::of(context).brightness == ui::Brightness::dark ? ui::Color{0xFF1E2439} : ui::Color{0xFFFFFFFF};
}

std::shared_ptr<ui::RouteResult> openCustomBottomSheet(ui::BuildContext& context, ui::Widget child,
                                                       CustomBottomSheetOptions options) {
  // The builder owns the child and returns a copy of it on each call, so it can run more than
  // once.
  auto result = ui::openModalBottomSheet(
      context, ui::BottomSheetOptions{
                   .builder = [child = tapArea(std::move(child))](ui::BuildContext&) { return child; },
                   .isScrollControlled = options.isScrollControlled,
                   .backgroundColor = bottomSheetColor(context),
                   .borderRadius = ui::BorderRadius::onlyTop(20),
                   .clipBehavior = ui::Clip::antiAlias});
  runWhenComplete(result, std::move(options.whenComplete));
  return result;
}

std::shared_ptr<ui::RouteResult> openCustomDraggableBottomSheet(ui::BuildContext& context, ui::Widget child,
                                                                CustomDraggableBottomSheetOptions options) {
  ui::Widget sheet = ui::DraggableScrollableSheet{
      .initialChildSize = options.initialChildSize,
      .minChildSize = options.minChildSize,
      .maxChildSize = options.maxChildSize,
      .expand = false,
      .builder = [child = tapArea(std::move(child))](ui::BuildContext&) { return child; }};
  // Scroll control is fixed to true here; the draggable options have no field for it, unlike those
  // of the plain sheet.
  auto result = ui::openModalBottomSheet(
      context, ui::BottomSheetOptions{.builder = [sheet](ui::BuildContext&) { return sheet; },
                                      .isScrollControlled = true,
                                      .backgroundColor = bottomSheetColor(context),
                                      .borderRadius = ui::BorderRadius::onlyTop(options.borderRadius),
                                      .clipBehavior = ui::Clip::antiAlias,
                                      .barrierColor = options.barrierColor});
  runWhenComplete(result, std::move(options.whenComplete));
  return result;
}

}  // namespace plannora
