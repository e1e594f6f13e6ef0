/*
 * Keeps the tree of live elements in step with the widgets that describe it. A parent's build
 * yields a new widget, and updateChild compares it with the element in the slot, then keeps,
 * updates, replaces or removes that element. Updates of the component elements here rebuild at
 * once, so a change runs down the tree in one call, while markNeedsBuild leaves the work to the
 * BuildOwner. Inherited elements and their dependents hold raw pointers to each other that unmount
 * clears, so an element must be unmounted before it is destroyed.
 */
#include "platform/ui/element.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/ui/build_owner.h"
#include "platform/ui/render_element.h"
#include "platform/ui/state.h"

namespace plannora::ui {

Element::~Element() = default;

void Element::mount(Element* parent, BuildOwner& owner) {
  parent_ = parent;
  owner_ = &owner;
  depth_ = parent ? parent->depth_ + 1 : 0;
  inherited_ = parent ? parent->inherited_ : nullptr;
  if (widget_.key().isGlobal()) {
    auto* model = const_cast<detail::GlobalKeyModel*>(static_cast<const detail::GlobalKeyModel*>(widget_.key().model()));
    // When a wrapper with key K builds a widget that also has K, the registered element is the
    // wrapper, found among the parents, and the inner one takes the key. A registered element
    // outside that chain makes the mount throw, with the key still belonging to its first holder.
    if (model->element != nullptr) {
      // A wrapper that hands its own key to the widget it builds is fine (the inner one takes
      // over); two unrelated widgets with one key are not.
      bool handedDown = false;
      for (Element* p = parent; p != nullptr && !handedDown; p = p->parent_) handedDown = p == model->element;
      if (!handedDown)
        throw LifecycleError("the same GlobalKey is used by two widgets (" + std::string(widget_.typeName()) +
                             "): give each widget on screen its own GlobalKey");
    }
    model->element = this;
  }
  // Must come before firstBuild, because rebuild does nothing unless the element is active.
  lifecycle_ = Lifecycle::active;
  firstBuild();
}

void Element::update(const Widget& newWidget) { widget_ = newWidget; }

void Element::unmount() {
  for (InheritedElement* e : dependencies_) e->removeDependent(this);
  dependencies_.clear();
  if (widget_.key().isGlobal()) {
    auto* model = const_cast<detail::GlobalKeyModel*>(static_cast<const detail::GlobalKeyModel*>(widget_.key().model()));
    // The key may have passed to an inner or later element, so only the registered one clears it.
    if (model->element == this) model->element = nullptr;
  }
  if (owner_) owner_->forget(*this);
  lifecycle_ = Lifecycle::defunct;
  life_.reset();
}

std::weak_ptr<void> Element::lifeToken() {
  // Made on first request. Callers get weak references only, so the reset in unmount expires them.
  if (!life_ && lifecycle_ != Lifecycle::defunct) life_ = std::make_shared<char>(0);
  return life_;
}

void Element::markNeedsBuild() {
  if (lifecycle_ != Lifecycle::active) return;
  dirty_ = true;
  owner_->scheduleBuildFor(*this);
}

void Element::rebuild() {
  if (lifecycle_ != Lifecycle::active || !dirty_) return;
  // Cleared before the build, so that a markNeedsBuild during it is not lost. A scheduled element
  // that its parent has already rebuilt returns above.
  dirty_ = false;
  performRebuild();
}

void Element::forceRebuild() {
  dirty_ = true;
  rebuild();
}

std::unique_ptr<Element> Element::inflate(const Widget& w) {
  auto e = w.createElement();
  e->mount(this, *owner_);
  return e;
}

void Element::updateChild(std::unique_ptr<Element>& slot, const Widget& newWidget) {
  if (!newWidget) {
    if (slot) {
      slot->unmount();
      slot.reset();
    }
    return;
  }
  if (slot) {
    if (slot->widget().identical(newWidget)) return;
    if (Widget::canUpdate(slot->widget(), newWidget)) {
      slot->update(newWidget);
      return;
    }
    // Unmounting first releases a GlobalKey: a new widget of another type with the same key would
    // otherwise find it taken and throw in mount.
    slot->unmount();
    slot.reset();
  }
  slot = inflate(newWidget);
}

void Element::updateChildren(std::vector<std::unique_ptr<Element>>& children, const std::vector<Widget>& widgets) {
  std::vector<std::unique_ptr<Element>> old = std::move(children);
  children.clear();
  children.resize(widgets.size());
  std::size_t oldTop = 0, newTop = 0, oldBottom = old.size(), newBottom = widgets.size();

  while (oldTop < oldBottom && newTop < newBottom && Widget::canUpdate(old[oldTop]->widget(), widgets[newTop])) {
    children[newTop] = std::move(old[oldTop]);
    updateChild(children[newTop], widgets[newTop]);
    ++oldTop;
    ++newTop;
  }
  // Only the cursors move here; the last loop does the updates, so children are updated from first
  // to last. Going from keys [A,B,C,D] to [A,C,B,D], A matches at the top and D at the bottom,
  // which leaves B and C to the key map.
  while (oldTop < oldBottom && newTop < newBottom &&
         Widget::canUpdate(old[oldBottom - 1]->widget(), widgets[newBottom - 1])) {
    --oldBottom;
    --newBottom;
  }

  // The middle: keyed old children can move; unkeyed ones are replaced.
  std::unordered_map<Key, std::unique_ptr<Element>*, KeyHash> keyed;
  for (std::size_t i = oldTop; i < oldBottom; ++i) {
    if (old[i]->widget().key()) {
      keyed.emplace(old[i]->widget().key(), &old[i]);
    } else {
      old[i]->unmount();
      old[i].reset();
    }
  }
  for (std::size_t j = newTop; j < newBottom; ++j) {
    const Key& key = widgets[j].key();
    if (key) {
      if (auto it = keyed.find(key); it != keyed.end() && *it->second &&
                                      Widget::canUpdate((*it->second)->widget(), widgets[j])) {
        children[j] = std::move(*it->second);
        // Claimed entries leave the map, so a second widget with the same key gets a new element
        // and the loop below unmounts only what was not claimed.
        keyed.erase(it);
      }
    }
    updateChild(children[j], widgets[j]);
  }
  for (auto& [key, slot] : keyed) {
    if (*slot) {
      (*slot)->unmount();
      slot->reset();
    }
  }

  for (std::size_t i = 0; oldBottom + i < old.size(); ++i) {
    children[newBottom + i] = std::move(old[oldBottom + i]);
    updateChild(children[newBottom + i], widgets[newBottom + i]);
  }
}

InheritedElement* Element::lookupInherited(std::type_index type) const {
  for (const InheritedLink* l = inherited_; l != nullptr; l = l->next)
    if (l->type == type) return l->element;
  return nullptr;
}

const void* Element::dependOnInherited(std::type_index type) {
  InheritedElement* e = lookupInherited(type);
  if (!e) return nullptr;
  // Keeps one entry per pair however often a build asks. A type that is not found records nothing,
  // so no later change notifies this element.
  if (std::find(dependencies_.begin(), dependencies_.end(), e) == dependencies_.end()) {
    dependencies_.push_back(e);
    e->addDependent(this);
  }
  return e->widget().config();
}

const void* Element::findInherited(std::type_index type) const {
  InheritedElement* e = lookupInherited(type);
  return e ? e->widget().config() : nullptr;
}

const void* Element::findAncestorWidget(std::type_index type) const {
  for (Element* p = parent_; p != nullptr; p = p->parent_)
    if (p->widget_.type() == type) return p->widget_.config();
  return nullptr;
}

void Element::visitAncestorStates(const std::function<bool(StateBase&)>& visit) const {
  for (Element* p = parent_; p != nullptr; p = p->parent_)
    if (StateBase* s = p->stateBase(); s && !visit(*s)) return;
}

void Element::removeDependency(InheritedElement* e) { std::erase(dependencies_, e); }

Size BuildContext::size() const {
  RenderElement* r = findRenderObject();
  return r ? r->layoutSize() : Size{};
}

Rect BuildContext::globalRect() const {
  RenderElement* r = findRenderObject();
  return r ? r->rect() : Rect{};
}

// ---- ComponentElement and friends ----

void ComponentElement::performRebuild() {
  owner().countBuild();
  Widget built = build();
  updateChild(child_, built);
}

void ComponentElement::unmount() {
  if (child_) {
    child_->unmount();
    child_.reset();
  }
  Element::unmount();
}

void StatelessElement::update(const Widget& newWidget) {
  Element::update(newWidget);
  forceRebuild();
}

void InheritedElement::firstBuild() {
  // The link goes in front before the build, because children copy inherited_ when they mount. Of
  // two inherited widgets with one type, the nearer is found first.
  link_.next = inherited_;
  inherited_ = &link_;
  ComponentElement::firstBuild();
}

void InheritedElement::update(const Widget& newWidget) {
  Widget old = widget_;
  Element::update(newWidget);
  if (shouldNotify_(newWidget.config(), old.config())) {
    // Walks a copy, since an override of didChangeDependencies may alter the list. This also
    // reaches dependents below a child whose widget is identical, where updateChild stops.
    for (Element* d : std::vector<Element*>(dependents_)) d->didChangeDependencies();
  }
  forceRebuild();
}

void InheritedElement::unmount() {
  // The subtree goes first, and its elements take themselves off dependents_; the loop deals with
  // those still left.
  ComponentElement::unmount();
  for (Element* d : dependents_) d->removeDependency(this);
  dependents_.clear();
}

void InheritedElement::removeDependent(Element* e) { std::erase(dependents_, e); }

}  // namespace plannora::ui

void std::default_delete<plannora::ui::Element>::operator()(plannora::ui::Element* element) const noexcept {
  delete element;
}
