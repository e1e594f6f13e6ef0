#pragma once
// KeyboardDoneBar: the keyboard's tool row of the entry forms. While one of the given text
// fields has the keyboard focus, a row with a "Done" button sits under the form (above the
// keyboard, since the screen makes room for it); "Done" closes the keyboard. With no such field
// focused the form has the whole height.
//
//   KeyboardDoneBar{.nodes = {&titleFocus_, &detailsFocus_}, .child = form}
//
// Lifetime: the focus nodes belong to the form's State and outlive the bar. Threading: UI
// loop only.
#include <memory>
#include <vector>

#include "platform/ui/focus.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

class KeyboardDoneBarState;
struct KeyboardDoneBar {
  ui::Key key;
  std::vector<ui::FocusNode*> nodes;
  ui::Widget child;
  using State = KeyboardDoneBarState;
};

class KeyboardDoneBarState : public ui::State<KeyboardDoneBar> {
 public:
  void initState() override;
  void didUpdateWidget(const KeyboardDoneBar& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void listen();
  void forget();
  std::vector<std::pair<ui::FocusNode*, ListenerId>> listening_;
};

}  // namespace plannora
