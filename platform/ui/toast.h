// Toasts: a short message floated above every route (in the root navigator's overlay) that
// goes away by itself after `duration`, timed on the binding's clock (the tester's manual
// clock in tests). The tester finds open toasts by the ToastView type.
//
//   showToast(context, {.message = "Link copied"});
//
// Lifetime: the toast's timer belongs to the toast's layer in the overlay: it goes when the
// timer fires, when its handle's close() is called, or when the overlay itself goes (a screen
// torn down with a toast still up leaves no timer behind).
// Threading: UI loop only.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/duration.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/overlay.h"
#include "platform/ui/state.h"
#include "platform/ui/text_style.h"

namespace plannora::ui {

struct ToastOptions {
  std::string message;
  Duration duration = std::chrono::seconds(2);
  Color backgroundColor = Color{0xDD323232};
  double borderRadius = 8;
  Alignment position = Alignment::center();
  Offset offset;
  std::optional<TextStyle> textStyle;  // white 14 when absent
};

// The toast as drawn (a rounded box with the message, placed at `position`).
struct ToastView {
  Key key;
  ToastOptions options;
  Widget build(BuildContext& context) const;
};

class ToastLayerState;

// The toast's layer in the overlay: shows the ToastView and takes its entry out of the overlay
// when `options.duration` has passed. The timer lives and dies with this layer.
struct ToastLayer {
  Key key;
  ToastOptions options;
  std::weak_ptr<OverlayEntry> entry;
  using State = ToastLayerState;
};

class ToastLayerState : public State<ToastLayer> {
 public:
  void initState() override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  std::uint64_t timer_ = 0;
};

class ToastHandle {
 public:
  bool isOpen() const { return entry_ && entry_->mounted(); }
  void close();

 private:
  friend std::shared_ptr<ToastHandle> showToast(BuildContext&, ToastOptions);
  std::shared_ptr<OverlayEntry> entry_;
};

std::shared_ptr<ToastHandle> showToast(BuildContext& context, ToastOptions options);

}  // namespace plannora::ui
