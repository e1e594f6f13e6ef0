// DropdownButton<T>: a button showing the selected item (or a hint) that opens its items in an
// anchored panel under itself (see anchored_overlay.h). A tap on an enabled item closes the
// panel and calls onChanged with its value; a tap outside closes it with no change. Without
// onChanged (or with no items) the button is disabled: it shows `disabledHint` (else `hint`),
// is marked not enabled for assistive technology and ignores taps.
//
//   DropdownButton<std::string>{
//       .value = term,
//       .items = {{.value = "autumn", .child = Text{.data = "Autumn"}}, ...},
//       .onChanged = [this](const std::string& v) { setState([&] { term = v; }); },
//       .hint = Text{.data = "Pick a term"}}
//
// Lifetime: the open panel belongs to the button's state and is closed when the button goes.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/anchored_overlay.h"
#include "platform/ui/color.h"
#include "platform/ui/state.h"

namespace plannora::ui {

template <class T>
struct DropdownMenuItem {
  Key key;
  T value;
  bool enabled = true;
  Widget child;
};

// What the typed button hands to the shared (untyped) drawing code.
struct DropdownLook {
  std::optional<Color> dropdownColor;  // the theme's menu colour when absent
  double borderRadius = 8;
  double itemHeight = 48;
  std::optional<double> menuMaxHeight;
  std::optional<double> menuWidth;  // the button's width when absent
  Widget icon;                      // a drop-down arrow when absent
};

namespace detail {
// The button face: the shown child (selected item or hint) and the icon; `onTap` none: disabled.
// The default arrow takes the platform's colour for the theme's brightness.
Widget dropdownTrigger(BuildContext& context, const DropdownLook& look, Widget shown, std::function<void()> onTap, bool open);
// One row of the panel; `onTap` none: a disabled item. The context is the panel's.
Widget dropdownRow(BuildContext& context, const DropdownLook& look, const Key& key, Widget child, bool selected,
                   std::function<void()> onTap);
// The panel's surface around the rows.
Widget dropdownPanel(BuildContext& context, const DropdownLook& look, std::vector<Widget> rows);
}  // namespace detail

template <class T>
class DropdownButtonState;

template <class T>
struct DropdownButton {
  Key key;
  std::optional<T> value;
  std::vector<DropdownMenuItem<T>> items;
  std::function<void(const T&)> onChanged;  // none: disabled
  Widget hint;          // shown when no item has `value`
  Widget disabledHint;  // shown while disabled (`hint` when absent)
  DropdownLook look;
  using State = DropdownButtonState<T>;

  bool enabled() const { return onChanged != nullptr && !items.empty(); }
};

template <class T>
class DropdownButtonState : public State<DropdownButton<T>> {
 public:
  bool isOpen() const { return panel_ && panel_->isOpen(); }

  void open() {
    if (!this->mounted() || isOpen() || !this->widget().enabled()) return;
    auto weak = this->weakHandle(this);
    const DropdownLook& look = this->widget().look;
    panel_ = AnchoredOverlay::open(
        this->context(),
        {.placement = {.width = look.menuWidth, .maxHeight = look.menuMaxHeight},
         .builder = [weak](BuildContext& panelContext) -> Widget {
           auto self = weak.lock();
           return self && self->mounted() ? self->buildPanel(panelContext) : Widget{};
         },
         .onClose = [weak] {
           if (auto self = weak.lock(); self && self->mounted()) self->setState();
         }});
    this->setState();
  }

  void close() {
    if (panel_) panel_->close();
  }

  void didUpdateWidget(const DropdownButton<T>&) override {
    if (!isOpen()) return;
    if (!this->widget().enabled()) close();  // disabled while open: nothing may be picked
    else panel_->markNeedsBuild();
  }

  // The panel goes with the button; its onClose finds the state unmounted and stays quiet.
  void dispose() override { panel_.reset(); }

  Widget build(BuildContext& context) override {
    const DropdownButton<T>& w = this->widget();
    Widget shown = w.hint;
    if (!w.enabled() && w.disabledHint) shown = w.disabledHint;
    if (const DropdownMenuItem<T>* selected = selectedItem()) shown = selected->child;
    std::function<void()> onTap;
    if (w.enabled()) {
      // The tap may come after this button was removed (the detector is captured at pointer
      // down): reach the state only through the weak handle.
      onTap = [weak = this->weakHandle(this)] {
        if (auto self = weak.lock(); self && self->mounted()) self->isOpen() ? self->close() : self->open();
      };
    }
    return detail::dropdownTrigger(context, w.look, shown, std::move(onTap), isOpen());
  }

 private:
  const DropdownMenuItem<T>* selectedItem() const {
    const DropdownButton<T>& w = this->widget();
    if (!w.value) return nullptr;
    for (const auto& item : w.items)
      if (item.value == *w.value) return &item;
    return nullptr;
  }

  Widget buildPanel(BuildContext& panelContext) {
    const DropdownButton<T>& w = this->widget();
    const DropdownMenuItem<T>* selected = selectedItem();
    std::vector<Widget> rows;
    auto weak = this->weakHandle(this);
    for (const auto& item : w.items) {
      std::function<void()> onTap;
      if (item.enabled) {
        onTap = [weak, value = item.value] {
          auto self = weak.lock();
          if (!self || !self->mounted()) return;
          self->close();
          if (auto onChanged = self->widget().onChanged) onChanged(value);
        };
      }
      rows.push_back(detail::dropdownRow(panelContext, w.look, item.key, item.child, &item == selected, std::move(onTap)));
    }
    return detail::dropdownPanel(panelContext, w.look, std::move(rows));
  }

  std::shared_ptr<AnchoredOverlay> panel_;
};

}  // namespace plannora::ui
