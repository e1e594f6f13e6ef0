// Element: the live instance of a widget at one place in the tree. The reconciler's one rule:
// a new widget with the same type and key as the old one updates the element; anything else
// unmounts the old element (children first, states disposed) and mounts a new one.
//
// Lifecycle: created by Widget::createElement -> mount(parent) -> update()* / rebuild()* ->
// unmount(). Elements are owned by their parent (the root by the binding).
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora::ui {

class BuildOwner;
class InheritedElement;
class RenderElement;
class StateBase;

// Inherited widgets above an element, as a list shared by the subtree (nearest first).
struct InheritedLink {
  std::type_index type;
  InheritedElement* element;
  const InheritedLink* next;
};

class Element : public BuildContext {
 public:
  explicit Element(const Widget& widget) : widget_(widget) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  ~Element() override;

  const Widget& widget() const override { return widget_; }
  bool mounted() const override { return lifecycle_ == Lifecycle::active; }
  BuildOwner& owner() const override { return *owner_; }
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  bool dirty() const { return dirty_; }

  virtual void mount(Element* parent, BuildOwner& owner);
  virtual void update(const Widget& newWidget);
  // Unmounts the children first, then this element (a State's dispose runs here).
  virtual void unmount();

  // Schedules this element for the next frame's build.
  void markNeedsBuild();
  // Builds now if dirty (the owner calls this in depth order).
  void rebuild();
  // An inherited widget this element depends on changed.
  virtual void didChangeDependencies() { markNeedsBuild(); }

  virtual void visitChildren(const std::function<void(Element&)>& visit) const = 0;
  virtual StateBase* stateBase() const { return nullptr; }
  // The nearest render element at or below this one (the box this widget occupies).
  virtual RenderElement* renderElement() const = 0;
  // This element when it is a render element (a primitive), else nullptr; cheaper than a cast.
  virtual RenderElement* asRenderElement() { return nullptr; }
  RenderElement* findRenderObject() const override { return renderElement(); }

  void removeDependency(InheritedElement* e);
  // Expires when this element is unmounted: lets callbacks held elsewhere (gesture tracks)
  // tell whether the widget that gave them is still there.
  std::weak_ptr<void> lifeToken();

 protected:
  virtual void firstBuild() { rebuild(); }
  virtual void performRebuild() = 0;
  // Marks dirty and builds now (an update from the parent).
  void forceRebuild();
  // Reconciles one child slot with a new widget (none: removes the child).
  void updateChild(std::unique_ptr<Element>& slot, const Widget& newWidget);
  // Reconciles a child list: unchanged ends are matched in order, the middle by key.
  void updateChildren(std::vector<std::unique_ptr<Element>>& children, const std::vector<Widget>& widgets);

  const void* dependOnInherited(std::type_index type) override;
  const void* findInherited(std::type_index type) const override;
  const void* findAncestorWidget(std::type_index type) const override;
  void visitAncestorStates(const std::function<bool(StateBase&)>& visit) const override;

  Widget widget_;
  const InheritedLink* inherited_ = nullptr;

 private:
  friend class BuildOwner;
  enum class Lifecycle { initial, active, defunct };
  std::unique_ptr<Element> inflate(const Widget& w);
  InheritedElement* lookupInherited(std::type_index type) const;

  Element* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  int depth_ = 0;
  Lifecycle lifecycle_ = Lifecycle::initial;
  bool dirty_ = true;
  bool inDirtyList_ = false;
  std::vector<InheritedElement*> dependencies_;
  std::shared_ptr<char> life_;
};

// An element that builds exactly one child (stateless, stateful, inherited).
class ComponentElement : public Element {
 public:
  using Element::Element;
  void visitChildren(const std::function<void(Element&)>& visit) const override {
    if (child_) visit(*child_);
  }
  RenderElement* renderElement() const override { return child_ ? child_->renderElement() : nullptr; }
  void unmount() override;

 protected:
  virtual Widget build() = 0;
  void performRebuild() override;
  std::unique_ptr<Element> child_;
};

class StatelessElement final : public ComponentElement {
 public:
  StatelessElement(const Widget& w, Widget (*build)(const void*, BuildContext&)) : ComponentElement(w), build_(build) {}
  void update(const Widget& newWidget) override;

 protected:
  Widget build() override { return build_(widget_.config(), *this); }

 private:
  Widget (*build_)(const void*, BuildContext&);
};

class InheritedElement final : public ComponentElement {
 public:
  InheritedElement(const Widget& w, bool (*shouldNotify)(const void*, const void*), const Widget& (*child)(const void*))
      : ComponentElement(w), link_{w.type(), this, nullptr}, shouldNotify_(shouldNotify), child_of_(child) {}
  void update(const Widget& newWidget) override;
  void unmount() override;
  void addDependent(Element* e) { dependents_.push_back(e); }
  void removeDependent(Element* e);

 protected:
  void firstBuild() override;
  Widget build() override { return child_of_(widget_.config()); }

 private:
  InheritedLink link_;
  bool (*shouldNotify_)(const void*, const void*);
  const Widget& (*child_of_)(const void*);
  std::vector<Element*> dependents_;
};

}  // namespace plannora::ui
