// BuildContext: a widget's place in the tree, handed to `build` and kept by a State.
// It finds inherited values (theme, media query, providers), ancestors, and the widget's
// laid-out box after a frame.
//
// Lifetime: valid while the element is mounted (`mounted()`). A task the State launched may use
// its context after a co_await (it never resumes once the State is disposed); other code does
// not keep one across a co_await. Threading: UI loop only.
#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora::ui {

class BuildOwner;
class RenderElement;
class StateBase;

// An inherited value asked for with `of(context)` was not provided above the asking widget.
struct InheritedNotFound : std::logic_error {
  using std::logic_error::logic_error;
};

class BuildContext {
 public:
  virtual ~BuildContext() = default;
  virtual const Widget& widget() const = 0;
  virtual bool mounted() const = 0;
  virtual BuildOwner& owner() const = 0;

  // The nearest inherited widget of type T above this one, and rebuild this widget when it
  // changes (when its `updateShouldNotify` says so). nullptr when there is none.
  template <class T>
  const T* dependOnInheritedWidgetOfExactType() {
    return static_cast<const T*>(dependOnInherited(typeid(T)));
  }
  // The same, without rebuilding on change (for one-off reads, e.g. in callbacks).
  template <class T>
  const T* getInheritedWidgetOfExactType() const {
    return static_cast<const T*>(findInherited(typeid(T)));
  }
  template <class T>
  const T* findAncestorWidgetOfExactType() const {
    return static_cast<const T*>(findAncestorWidget(typeid(T)));
  }
  // The nearest (or, for the root variant, outermost) ancestor state that is an S.
  template <class S>
  S* findAncestorStateOfType() const {
    S* found = nullptr;
    visitAncestorStates([&](StateBase& s) { return (found = dynamic_cast<S*>(&s)) == nullptr; });
    return found;
  }
  template <class S>
  S* findRootAncestorStateOfType() const {
    S* found = nullptr;
    visitAncestorStates([&](StateBase& s) {
      if (auto* m = dynamic_cast<S*>(&s)) found = m;
      return true;
    });
    return found;
  }

  // The laid-out box of this widget (its first render descendant); null before the first layout.
  virtual RenderElement* findRenderObject() const = 0;
  // Size and global position after the last layout (zero before).
  Size size() const;
  Rect globalRect() const;

 protected:
  virtual const void* dependOnInherited(std::type_index type) = 0;
  virtual const void* findInherited(std::type_index type) const = 0;
  virtual const void* findAncestorWidget(std::type_index type) const = 0;
  // Calls visit for each ancestor state, nearest first, while it returns true.
  virtual void visitAncestorStates(const std::function<bool(StateBase&)>& visit) const = 0;
};

}  // namespace plannora::ui
