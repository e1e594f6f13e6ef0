// Keyboard focus: FocusNode is what a text field (or any focusable widget) owns; the
// FocusManager knows which node has focus and moves it (next/previous field, unfocus).
//
// Lifetime: a FocusNode is owned by whoever created it (a State or a cubit) and must outlive
// the widgets it is given to; destroying it drops its focus. The manager is process-wide.
// Threading: UI loop only.
#pragma once

#include <vector>

#include "platform/core/change_notifier.h"

namespace plannora::ui {

class BuildContext;

class FocusNode : public ChangeNotifier {
 public:
  FocusNode();
  ~FocusNode() override;
  bool hasFocus() const;
  void requestFocus();
  void unfocus();
  bool canRequestFocus = true;
  bool skipTraversal = false;
};

class FocusManager {
 public:
  static FocusManager& instance();
  FocusNode* primaryFocus() const { return primary_; }
  // Traversal order is the order in which nodes were attached to the tree (form order).
  void attach(FocusNode* node);
  void detach(FocusNode* node);
  void setFocus(FocusNode* node);  // nullptr: nothing focused
  bool nextFocus();
  bool previousFocus();

 private:
  bool move(int step);
  FocusNode* primary_ = nullptr;
  std::vector<FocusNode*> order_;
};

// The focus of the screen a context belongs to: FocusScope::of(context).unfocus() puts the keyboard
// away, nextFocus() moves to the next field. There is one manager for the whole app.
struct FocusScope {
  static FocusManager& of(BuildContext&) { return FocusManager::instance(); }
};

inline void unfocusAll() { FocusManager::instance().setFocus(nullptr); }

}  // namespace plannora::ui
