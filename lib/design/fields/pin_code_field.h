#pragma once
// PinCodeField: a short numeric code typed into a row of cells (4 by default), each digit shown
// masked as "•". Only digits are taken: anything else typed is dropped, and the code is cut to
// the cell count. onChanged gets the digits after every change; onCompleted fires each time typing
// makes the code reach exactly the cell count.
//
// The cells are drawn under one transparent text field that covers them, so a tap anywhere on
// the row focuses the field and the keyboard (or the browser's input) types into it.
//
//   PinCodeField{.controller = &code, .onCompleted = [&](const std::string& c) { verify(c); }}
//
// Lifetime: the controller must outlive the field. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/listenable.h"
#include "platform/ui/color.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

// The digits of `typed`, in order, at most `length` of them.
std::string pinCodeDigits(std::string_view typed, int length);

class PinCodeFieldState;

struct PinCodeField {
  // The cells' colours, for screens that keep their own palette (the parent portal); without
  // them the cells take the design system's field colours of the app's theme.
  struct Colors {
    ui::Color fill, outline, activeOutline, dot;
  };

  ui::Key key;
  ui::TextEditingController* controller = nullptr;  // required
  int length = 4;
  bool autofocus = false;
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onCompleted;
  std::optional<Colors> colors;
  using State = PinCodeFieldState;
};

class PinCodeFieldState : public ui::State<PinCodeField> {
 public:
  void initState() override;
  void didUpdateWidget(const PinCodeField& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void listen(ui::TextEditingController* controller);
  void onTyped(const std::string& typed);
  ui::TextEditingController* listened_ = nullptr;
  ListenerId listener_ = 0;
  std::string shown_;
};

}  // namespace plannora
