/*
 * Keeps one process-wide record of which node holds keyboard focus and steps it through the
 * attached nodes. Nodes pass their requests to the manager, and setFocus tells the old and the new
 * holder about a change; detach is the exception and clears the focus silently. A node takes part
 * in stepping only after attach.
 */
#include "platform/ui/focus.h"

#include <algorithm>

namespace plannora::ui {

FocusNode::FocusNode() = default;

FocusNode::~FocusNode() {
  FocusManager::instance().detach(this);
}

bool FocusNode::hasFocus() const { return FocusManager::instance().primaryFocus() == this; }

void FocusNode::requestFocus() {
  if (canRequestFocus) FocusManager::instance().setFocus(this);
}

void FocusNode::unfocus() {
  if (hasFocus()) FocusManager::instance().setFocus(nullptr);
}

FocusManager& FocusManager::instance() {
  static FocusManager manager;
  return manager;
}

void FocusManager::attach(FocusNode* node) {
  if (std::find(order_.begin(), order_.end(), node) == order_.end()) order_.push_back(node);
}

void FocusManager::detach(FocusNode* node) {
  std::erase(order_, node);
  if (primary_ == node) primary_ = nullptr;  // no notification: the node is going away
}

void FocusManager::setFocus(FocusNode* node) {
  if (primary_ == node) return;
  FocusNode* old = primary_;
  // Updated before either notification, so a listener that calls hasFocus() already sees the new
  // state.
  primary_ = node;
  if (old) old->notifyListeners();
  if (node) node->notifyListeners();
}

bool FocusManager::move(int step) {
  std::vector<FocusNode*> candidates;
  for (FocusNode* n : order_)
    if (n->canRequestFocus && !n->skipTraversal) candidates.push_back(n);
  if (candidates.empty()) return false;
  auto it = std::find(candidates.begin(), candidates.end(), primary_);
  // With no focused candidate, a forward step starts at -1 and lands on index 0, while a backward
  // step goes from 0 to -1, clears the focus and returns false.
  std::ptrdiff_t i = it == candidates.end() ? (step > 0 ? -1 : 0) : it - candidates.begin();
  std::ptrdiff_t next = i + step;
  if (next < 0 || next >= static_cast<std::ptrdiff_t>(candidates.size())) {
    setFocus(nullptr);
    return false;
  }
  setFocus(candidates[static_cast<std::size_t>(next)]);
  return true;
}

bool FocusManager::nextFocus() { return move(1); }
bool FocusManager::previousFocus() { return move(-1); }

}  // namespace plannora::ui
