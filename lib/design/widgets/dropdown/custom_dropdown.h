#pragma once
// CustomDropdown<T>: a trigger that opens the items of a DropdownController in a panel
// anchored under it (an overlay entry with a tap-outside area). Each row is built by
// itemBuilder and wrapped in a tap target that toggles the item's selection and, unless
// keepOpenOnSelection, closes the panel. The panel grows in vertically over 200 ms
// (ease-in-out) and shrinks back before it is removed; the default trigger's arrow turns half
// a turn as it opens.
//
//   CustomDropdown<std::string>{
//       .controller = subjects,
//       .dropdownStyle = {.borderRadius = BorderRadius::circular(8), .elevation = 2, .width = 180},
//       .itemBuilder = [](BuildContext&, const DropdownItem<std::string>& item, int, bool) -> Widget {
//         return Text{.data = item.value};
//       }}
//
// Panel placement: top-left at the trigger's top-left plus `offset` (by default just under the
// trigger), `width` or the trigger's width, at most the screen height minus the trigger's top
// minus 15 (and at most `maxHeight` when given), kept 8 from the right edge.
//
// Lifetime: the state owns the open panel and the animation; when it goes it closes the panel
// and disposes the controller (each step guarded on its own, failures on the debug log).
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>

#include "lib/design/widgets/dropdown/dropdown_controller.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/box_decoration.h"
#include "platform/core/log.h"
#include "platform/ui/anchored_overlay.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/state.h"

namespace plannora {

struct DropdownStyle {
  std::optional<ui::BorderRadius> borderRadius;
  double elevation = 0;
  std::optional<ui::Color> color;
  std::optional<ui::EdgeInsets> padding;
  std::optional<ui::Offset> offset;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> maxHeight;       // besides the room left on screen
  std::optional<ui::BorderSide> border;  // drawn around the panel, inside its corners
};

struct DropdownButtonStyle {
  ui::MainAxisAlignment mainAxisAlignment = ui::MainAxisAlignment::start;
  std::optional<ui::Color> backgroundColor;
  std::optional<ui::EdgeInsets> padding;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<ui::Color> iconColor;
  std::optional<ui::BorderRadius> borderRadius;
};

// The shared, untyped part: the trigger, the panel frame and its animation.
class CustomDropdownCore {
 public:
  struct Parts {
    ui::Widget child, leading;
    DropdownStyle dropdownStyle;
    DropdownButtonStyle buttonStyle;
    int selectedCount = 0;
    bool keepOpenOnSelection = false;
  };
  bool isOpen() const { return open_; }

 protected:
  ui::Widget defaultButton(const Parts& parts, std::function<void()> toggle);
  ui::Widget panelFrame(const Parts& parts, ui::Widget list);
  // Opens the panel under `anchor`; `buildList` builds the rows each time the panel builds.
  void openPanel(ui::StateBase& owner, ui::BuildContext& anchor, const DropdownStyle& style,
                 std::function<ui::Widget(ui::BuildContext&)> buildList);
  void closePanel(ui::StateBase& owner);
  void markPanelNeedsBuild();
  void disposePanel();
  ui::AnimationController& animation();

  std::shared_ptr<ui::AnchoredOverlay> panel_;
  // Shared with the open panel's builder: the panel may be taken down after this state.
  std::shared_ptr<ui::AnimationController> animation_;
  bool open_ = false;
};

template <class T>
class CustomDropdownState;

template <class T>
struct CustomDropdown {
  ui::Key key;
  std::shared_ptr<DropdownController<T>> controller;
  ui::Widget leading;
  DropdownStyle dropdownStyle;
  DropdownButtonStyle buttonStyle;
  std::function<ui::Widget(ui::BuildContext&, const DropdownItem<T>&, int index, bool isSelected)> itemBuilder;
  // Builds the whole trigger when given; it receives the open/close action.
  std::function<ui::Widget(ui::BuildContext&, std::function<void()> toggle)> buttonBuilder;
  bool keepOpenOnSelection = false;
  ui::Widget child;
  using State = CustomDropdownState<T>;
};

template <class T>
class CustomDropdownState : public ui::State<CustomDropdown<T>>, public CustomDropdownCore {
 public:
  void toggleDropdown() {
    if (open_) closePanel(*this);
    else open();
  }

  void dispose() override {
    disposePanel();
    try {
      if (auto c = this->widget().controller) c->dispose();
    } catch (const std::exception& e) {
      log::debug("Error disposing controller: {}", e.what());
    }
  }

  ui::Widget build(ui::BuildContext& context) override {
    const CustomDropdown<T>& w = this->widget();
    auto weak = this->weakHandle(this);
    std::function<void()> toggle = [weak] {
      if (auto self = weak.lock(); self && self->mounted()) self->toggleDropdown();
    };
    if (w.buttonBuilder) return w.buttonBuilder(context, toggle);
    return defaultButton(parts(), toggle);
  }

 private:
  Parts parts() const {
    const CustomDropdown<T>& w = this->widget();
    return Parts{.child = w.child,
                 .leading = w.leading,
                 .dropdownStyle = w.dropdownStyle,
                 .buttonStyle = w.buttonStyle,
                 .selectedCount = w.controller ? w.controller->selectedCount() : 0,
                 .keepOpenOnSelection = w.keepOpenOnSelection};
  }

  void open() {
    if (!this->mounted()) return;
    auto weak = this->weakHandle(this);
    openPanel(*this, this->context(), this->widget().dropdownStyle, [weak](ui::BuildContext&) -> ui::Widget {
      auto self = weak.lock();
      return self && self->mounted() ? self->buildPanel() : ui::Widget{};
    });
  }

  ui::Widget buildPanel() {
    auto controller = this->widget().controller;
    if (!controller) return panelFrame(parts(), ui::Widget{});
    auto weak = this->weakHandle(this);
    ui::Widget list = ui::ValueListenableBuilder<std::vector<DropdownItem<T>>>{
        .valueListenable = controller->dropdownItems(),
        // The closure keeps the controller (and so the holder listened to) alive as long as
        // this builder's configuration.
        .builder = [weak, controller](ui::BuildContext& context, const std::vector<DropdownItem<T>>& items,
                          const ui::Widget&) -> ui::Widget {
          auto self = weak.lock();
          if (!self || !self->mounted()) return ui::Widget{};
          std::vector<ui::Widget> rows;
          for (std::size_t i = 0; i < items.size(); ++i) {
            const DropdownItem<T> item = items[i];
            ui::Widget row = self->widget().itemBuilder
                                 ? self->widget().itemBuilder(context, item, static_cast<int>(i), item.isSelected)
                                 : ui::Widget{};
            rows.push_back(ui::GestureDetector{.behavior = ui::HitTestBehavior::opaque,
                                               .onTap = [weak, item] {
                                                 auto s = weak.lock();
                                                 if (!s || !s->mounted()) return;
                                                 auto c = s->widget().controller;
                                                 if (c) c->toggleItemSelection(item);
                                                 if (!s->widget().keepOpenOnSelection && s->mounted()) s->closePanel(*s);
                                               },
                                               .child = row});
          }
          return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                            .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                            .children = std::move(rows)};
        }};
    return panelFrame(parts(), list);
  }
};

}  // namespace plannora
