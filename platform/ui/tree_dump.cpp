/*
 * Walks an element tree depth first and appends one line per shown element to a single string,
 * parents before their children. dumpTree owns that string and starts the recursion at indent 0.
 */
#include "platform/ui/tree_dump.h"

#include <fmt/format.h>

#include "platform/ui/css.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {

namespace {

void dump(const Element& e, int indent, const DumpOptions& o, std::string& out) {
  const auto* render = dynamic_cast<const RenderElement*>(&e);
  bool show = render || !o.primitivesOnly;
  if (show) {
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
    out += e.widget().typeName();
    if (e.widget().key()) out += e.widget().key().describe();
    if (render) {
      NodeDescription d;
      render->describe(d);
      for (const auto& [k, v] : d.properties) out += " " + k + "=" + v;
      if (o.withRects) {
        Rect r = render->rect();
        out += fmt::format(" @({},{} {}x{})", css::num(r.left), css::num(r.top), css::num(r.width), css::num(r.height));
      }
    }
    out += '\n';
  }
  // A hidden wrapper still has its children visited but adds no level: a primitive below two
  // hidden wrappers at indent 1 is printed at indent 1.
  e.visitChildren([&](Element& c) { dump(c, show ? indent + 1 : indent, o, out); });
}

}  // namespace

std::string dumpTree(const Element& root, DumpOptions options) {
  std::string out;
  dump(root, 0, options, out);
  return out;
}

}  // namespace plannora::ui
