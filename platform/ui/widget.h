// Widget: the immutable, type-erased handle over a widget configuration.
//
// A configuration is a plain aggregate of its parameters (key first, child/children last):
//
//   struct PrimaryButtonView {
//     Key key;
//     std::function<void()> onPressed;
//     std::string text;
//     Widget build(BuildContext& context) const;      // a stateless widget
//   };
//   Widget w = PrimaryButtonView{.onPressed = save, .text = "Save"};
//
// Kinds of configuration, recognised by what they declare:
//   stateful   `using State = FooState;` where FooState derives from ui::State<Foo>
//   inherited  `bool updateShouldNotify(const Foo& old) const` and a `child`
//   render     `void describe(NodeDescription&) const` (the toolkit's primitives), optionally
//              `Size performLayout(RenderElement&, const BoxConstraints&) const`
//   stateless  `Widget build(BuildContext&) const`
//
// Lifetime: a Widget shares its configuration; copies are cheap and never change it.
// A default-constructed Widget is "no widget" (an absent optional child).
// Threading: build on the UI loop; the handle itself may be passed anywhere.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/ui/element_fwd.h"
#include "platform/ui/geometry.h"
#include "platform/ui/key.h"

namespace plannora::ui {

class BuildContext;
class RenderElement;
class StateBase;
class Widget;
struct NodeDescription;

template <class T>
concept StatefulConfig = requires { typename T::State; };
template <class T>
concept InheritedConfig = requires(const T& a, const T& b) {
  { a.updateShouldNotify(b) } -> std::convertible_to<bool>;
  a.child;
};
template <class T>
concept RenderConfig = requires(const T& t, NodeDescription& d) { t.describe(d); };
template <class T>
concept StatelessConfig = requires(const T& t, BuildContext& c) {
  { t.build(c) } -> std::same_as<Widget>;
};
template <class T>
concept WidgetConfig = StatefulConfig<T> || InheritedConfig<T> || RenderConfig<T> || StatelessConfig<T>;

namespace detail {

std::string demangle(const char* mangled);

template <class T>
std::string_view typeNameOf() {
  static const std::string name = demangle(typeid(T).name());
  return name;
}

}  // namespace detail

// How a primitive takes part in hit testing (which widget a pointer lands on).
enum class HitRule {
  deferToChildren,  // hit when one of its children is hit (layout-only boxes)
  self,             // hit anywhere inside its box (text, images, decorated boxes, opaque detectors)
  absorb,           // hit inside its box; its children are never reached (input veils)
  ignore,           // never hit, nor are its children (IgnorePointer, offstage)
};

namespace detail {

// What the render element needs of a primitive, as plain function pointers.
struct RenderOps {
  void (*collectChildren)(const void* config, std::vector<Widget>& out);
  Size (*layout)(const void* config, RenderElement& self, const BoxConstraints& constraints);
  void (*describe)(const void* config, NodeDescription& out);
  HitRule (*hitRule)(const void* config);
  // Styles a primitive imposes on each child's description (a stack layers its children).
  void (*describeChild)(const void* config, NodeDescription& child);
};

std::unique_ptr<Element> makeStatelessElement(const Widget& w, Widget (*build)(const void*, BuildContext&));
std::unique_ptr<Element> makeStatefulElement(const Widget& w, std::unique_ptr<StateBase> (*createState)());
std::unique_ptr<Element> makeInheritedElement(const Widget& w, bool (*updateShouldNotify)(const void*, const void*),
                                              const Widget& (*child)(const void*));
std::unique_ptr<Element> makeRenderElement(const Widget& w, const RenderOps* ops);
Size defaultLayout(RenderElement& self, const BoxConstraints& constraints);

struct WidgetModel {
  virtual ~WidgetModel() = default;
  virtual std::type_index type() const = 0;
  virtual std::string_view typeName() const = 0;
  virtual const Key& key() const = 0;
  virtual const void* config() const = 0;
  virtual std::unique_ptr<Element> createElement(const Widget& self) const = 0;
};

template <class T>
struct WidgetModelImpl;

}  // namespace detail

class Widget {
 public:
  Widget() = default;
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Widget> && WidgetConfig<std::remove_cvref_t<T>>)
  Widget(T&& config)  // NOLINT: implicit by design, so configurations read as widgets
      : model_(std::make_shared<detail::WidgetModelImpl<std::remove_cvref_t<T>>>(std::forward<T>(config))) {}

  explicit operator bool() const { return model_ != nullptr; }
  std::type_index type() const { return model_ ? model_->type() : std::type_index(typeid(void)); }
  std::string_view typeName() const { return model_ ? model_->typeName() : std::string_view("null"); }
  const Key& key() const { return model_ ? model_->key() : Key::none(); }
  // The configuration when it is a T, else nullptr.
  template <class T>
  const T* as() const {
    return model_ && model_->type() == typeid(T) ? static_cast<const T*>(model_->config()) : nullptr;
  }
  template <class T>
  bool is() const { return as<T>() != nullptr; }
  const void* config() const { return model_ ? model_->config() : nullptr; }
  std::unique_ptr<Element> createElement() const;
  // The same configuration object (not just equal): the element can skip the update.
  bool identical(const Widget& other) const { return model_ == other.model_; }
  // The reconciler's one rule: same type and same key means update, anything else replaces.
  static bool canUpdate(const Widget& oldWidget, const Widget& newWidget) {
    return oldWidget.type() == newWidget.type() && oldWidget.key() == newWidget.key();
  }

 private:
  std::shared_ptr<const detail::WidgetModel> model_;
};

namespace detail {

template <class T>
void collectChildrenOf(const void* config, std::vector<Widget>& out) {
  const T& c = *static_cast<const T*>(config);
  if constexpr (requires { c.renderChildren(out); }) {
    c.renderChildren(out);
  } else if constexpr (requires { c.children.begin(); }) {
    for (const Widget& w : c.children)
      if (w) out.push_back(w);
  } else if constexpr (requires { c.child; }) {
    if (c.child) out.push_back(c.child);
  }
}

template <class T>
Size layoutOf(const void* config, RenderElement& self, const BoxConstraints& constraints) {
  const T& c = *static_cast<const T*>(config);
  if constexpr (requires { c.performLayout(self, constraints); }) return c.performLayout(self, constraints);
  else return defaultLayout(self, constraints);
}

template <class T>
constexpr void (*describeChildOf())(const void*, NodeDescription&) {
  if constexpr (requires(const T& t, NodeDescription& d) { t.describeChild(d); })
    return +[](const void* c, NodeDescription& d) { static_cast<const T*>(c)->describeChild(d); };
  else
    return nullptr;
}

template <class T>
struct WidgetModelImpl final : WidgetModel {
  T value;
  template <class U>
  explicit WidgetModelImpl(U&& v) : value(std::forward<U>(v)) {}
  std::type_index type() const override { return typeid(T); }
  std::string_view typeName() const override { return typeNameOf<T>(); }
  const Key& key() const override {
    if constexpr (requires { value.key; }) return value.key;
    else return Key::none();
  }
  const void* config() const override { return &value; }
  std::unique_ptr<Element> createElement(const Widget& self) const override {
    if constexpr (StatefulConfig<T>) {
      return makeStatefulElement(self, +[]() -> std::unique_ptr<StateBase> {
        return std::make_unique<typename T::State>();
      });
    } else if constexpr (InheritedConfig<T>) {
      return makeInheritedElement(
          self,
          +[](const void* now, const void* old) -> bool {
            return static_cast<const T*>(now)->updateShouldNotify(*static_cast<const T*>(old));
          },
          +[](const void* c) -> const Widget& { return static_cast<const T*>(c)->child; });
    } else if constexpr (RenderConfig<T>) {
      static const RenderOps ops{
          &collectChildrenOf<T>, &layoutOf<T>,
          +[](const void* c, NodeDescription& d) { static_cast<const T*>(c)->describe(d); },
          +[](const void* c) -> HitRule {
            if constexpr (requires(const T& t) { t.hitRule(); }) return static_cast<const T*>(c)->hitRule();
            else return HitRule::deferToChildren;
          },
          describeChildOf<T>()};
      return makeRenderElement(self, &ops);
    } else {
      return makeStatelessElement(self, +[](const void* c, BuildContext& ctx) -> Widget {
        return static_cast<const T*>(c)->build(ctx);
      });
    }
  }
};

}  // namespace detail
}  // namespace plannora::ui
