#pragma once
// The app's standard modal bottom sheets.
//
// showCustomBottomSheet: the child in a sheet with rounded top corners (radius 20), square
// bottom corners, anti-aliased clipping and the theme's sheet colour; the child sits in a tap
// area that takes taps on its whole box (a tap on an empty part of the sheet never reaches
// what is behind it). showCustomDraggableBottomSheet: the same with a sheet the user drags
// between `minChildSize` and `maxChildSize` of the screen height, starting at
// `initialChildSize`.
//
// Both open at the call. The task completes with the value the sheet was closed with (none
// when dismissed); `whenComplete` runs first, when the sheet closes, even if nobody awaits.
//
//   auto created = co_await showCustomBottomSheet<bool>(context, ParsedResultSheet{...},
//                                                       {.isScrollControlled = true});
//
// The sheet colour is the design system's bottom-sheet colour: white in the light theme,
// #FF1E2439 in the dark one.
// Threading: UI loop only.
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/bottom_sheet.h"

namespace plannora {

struct CustomBottomSheetOptions {
  bool isScrollControlled = false;
  std::function<void()> whenComplete;
};

struct CustomDraggableBottomSheetOptions {
  double initialChildSize = 0.5;
  double minChildSize = 0.25;
  double maxChildSize = 1.0;
  double borderRadius = 10;
  ui::Color barrierColor = ui::Color{0x8A000000};
  std::function<void()> whenComplete;
};

// The bottom-sheet colour of the design system for the context's theme.
ui::Color bottomSheetColor(ui::BuildContext& context);

std::shared_ptr<ui::RouteResult> openCustomBottomSheet(ui::BuildContext& context, ui::Widget child,
                                                       CustomBottomSheetOptions options = {});
std::shared_ptr<ui::RouteResult> openCustomDraggableBottomSheet(ui::BuildContext& context, ui::Widget child,
                                                                CustomDraggableBottomSheetOptions options = {});

template <class T = std::any>
Task<std::optional<T>> showCustomBottomSheet(ui::BuildContext& context, ui::Widget child,
                                             CustomBottomSheetOptions options = {}) {
  return ui::awaitResult<T>(openCustomBottomSheet(context, std::move(child), std::move(options)));
}

template <class T = std::any>
Task<std::optional<T>> showCustomDraggableBottomSheet(ui::BuildContext& context, ui::Widget child,
                                                      CustomDraggableBottomSheetOptions options = {}) {
  return ui::awaitResult<T>(openCustomDraggableBottomSheet(context, std::move(child), std::move(options)));
}

}  // namespace plannora
