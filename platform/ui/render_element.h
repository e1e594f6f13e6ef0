// RenderElement: the element of a primitive (row, padding, text, ...). Primitives are the only
// elements with boxes: they take part in layout, hit testing, the HTML renderer and the tree
// dump. Layout is nominal: sizes come from explicit sizes, constraints and simple flex rules,
// so positions, extents and hit tests are computable without a browser.
//
// Lifetime: owned by its parent element. Threading: UI loop only.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/render_changes.h"

namespace plannora::ui {

// What a primitive contributes to the HTML page and the tree dump.
struct NodeDescription {
  std::string tag = "div";
  std::vector<std::pair<std::string, std::string>> style;       // CSS declarations
  std::vector<std::pair<std::string, std::string>> attributes;  // HTML attributes
  std::vector<std::pair<std::string, std::string>> properties;  // shown in the tree dump
  std::string text;                                             // text content, if any
  // False when the reader (the HTML renderer) has no use for `properties`: prop() then keeps
  // nothing, and describe() may skip working them out.
  bool wantsProperties = true;
  void css(std::string name, std::string value) { style.emplace_back(std::move(name), std::move(value)); }
  // Sets a declaration given earlier in place (one declaration instead of two), else adds it.
  void setCss(std::string_view name, std::string value) {
    for (auto& [k, v] : style)
      if (k == name) {
        v = std::move(value);
        return;
      }
    style.emplace_back(std::string(name), std::move(value));
  }
  bool hasCss(std::string_view name) const {
    for (const auto& [k, v] : style)
      if (k == name) return true;
    return false;
  }
  void attr(std::string name, std::string value) { attributes.emplace_back(std::move(name), std::move(value)); }
  // Sets an attribute given earlier in place, else adds it.
  void setAttr(std::string_view name, std::string value) {
    for (auto& [k, v] : attributes)
      if (k == name) {
        v = std::move(value);
        return;
      }
    attributes.emplace_back(std::string(name), std::move(value));
  }
  const std::string* attrValue(std::string_view name) const {
    for (const auto& [k, v] : attributes)
      if (k == name) return &v;
    return nullptr;
  }
  void dropAttr(std::string_view name) {
    std::erase_if(attributes, [&](const auto& a) { return a.first == name; });
  }
  void prop(std::string name, std::string value) {
    if (wantsProperties) properties.emplace_back(std::move(name), std::move(value));
  }
  // Adds a class of the base style sheet to the element's class attribute.
  void addClass(std::string_view name) {
    for (auto& [k, v] : attributes)
      if (k == "class") {
        v += ' ';
        v += name;
        return;
      }
    attributes.emplace_back("class", std::string(name));
  }
  // A box whose one child fills it, as a child under tight constraints does: a one-cell grid
  // (the child stretches both ways unless the box is sized by its content). The grid is the
  // base style sheet's "pl-fill" class: one short word on thousands of boxes instead of two
  // declarations; a declaration the box makes itself (say, display) still wins.
  void childFills() { addClass("pl-fill"); }
};

class RenderElement final : public Element {
 public:
  RenderElement(const Widget& w, const detail::RenderOps* ops) : Element(w), ops_(ops) {}

  void update(const Widget& newWidget) override;
  void unmount() override;
  void visitChildren(const std::function<void(Element&)>& visit) const override;
  RenderElement* renderElement() const override { return const_cast<RenderElement*>(this); }
  RenderElement* asRenderElement() override { return this; }

  // Layout: called by the parent (or the binding for the root) with the parent's constraints.
  Size layout(const BoxConstraints& constraints);
  void setOffset(Offset o) { offset_ = o; }
  Offset offset() const { return offset_; }  // relative to the parent render element
  Size layoutSize() const { return size_; }
  const BoxConstraints& constraints() const { return constraints_; }
  // The boxes of the child widgets, in order (later ones paint on top).
  std::vector<RenderElement*> renderChildren() const;
  RenderElement* renderParent() const;
  Rect rect() const;  // in screen coordinates
  // The primitive's own description plus what its parent imposes on its children.
  void describe(NodeDescription& out) const;
  // What the primitive alone says of itself, without its parent's or a Semantics' part.
  void describeOwn(NodeDescription& out) const { ops_->describe(widget_.config(), out); }
  HitRule hitRule() const { return ops_->hitRule(widget_.config()); }
  // What readers that keep their work across frames noted of it; read and changed through
  // render_changes.h.
  RenderRecord& changeRecord() const { return record_; }

 protected:
  void performRebuild() override;

 private:
  const detail::RenderOps* ops_;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<Widget> scratch_;
  BoxConstraints constraints_;
  Size size_;
  Offset offset_;
  mutable RenderRecord record_;
};

}  // namespace plannora::ui
