// Finders: what a widget test looks for in the tree. A Finder is a description plus a search
// that returns matching elements in tree order. Widgets under an offstage subtree (hidden
// tab branches, covered routes kept alive) are skipped, as a user cannot see them.
//
//   tester.tap(find::text("Save"));
//   find::descendant(find::byKey(ValueKey("tomorrow")), find::byType<Icon>())
//
// Threading: UI loop only.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/icon.h"

namespace plannora::ui {

class Finder {
 public:
  using Search = std::function<std::vector<Element*>(Element& root)>;
  Finder(std::string description, Search search) : description_(std::move(description)), search_(std::move(search)) {}

  std::vector<Element*> evaluate(Element& root) const { return search_(root); }
  const std::string& description() const { return description_; }
  Finder first() const;
  Finder last() const;
  Finder at(std::size_t index) const;

  // Every element (not skipping offstage ones) under root, in tree order, that `match` accepts.
  static Finder matching(std::string description, std::function<bool(const Element&)> match, bool skipOffstage = true);

 private:
  std::string description_;
  Search search_;
};

namespace find {

// Text widgets (and stand-alone rich texts and editable texts) whose whole text is `text`.
Finder text(std::string text);
Finder textContaining(std::string part);
Finder byKey(Key key);
Finder byType(std::type_index type, std::string name);
template <class T>
Finder byType() {
  return byType(typeid(T), std::string(detail::typeNameOf<T>()));
}
Finder bySemanticsLabel(std::string label);
Finder byIcon(IconData icon);
Finder byWidgetPredicate(std::string description, std::function<bool(const Widget&)> predicate);
Finder descendant(Finder of, Finder matching);
Finder ancestor(Finder of, Finder matching);

}  // namespace find
}  // namespace plannora::ui
