/*
 * Builds the searches behind the finders. Simple finders hand a predicate to one shared tree walk,
 * while the positional and relational ones wrap the searches of other finders. Making a finder
 * looks nothing up: each evaluation walks the tree again from the root it is given, so a finder
 * can be reused after the tree has changed. Finding nothing gives an empty list, not an error.
 */
#include "platform/ui/testing/finder.h"

#include <algorithm>

#include "platform/ui/paint_effects.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/editable_text_view.h"

namespace plannora::ui {

namespace {

// Adds a parent before its children, which gives the tree order that first(), last() and at()
// count by. A match does not stop the descent, so matches nested in it are collected too.
void collect(Element& e, const std::function<bool(const Element&)>& match, bool skipOffstage, std::vector<Element*>& out) {
  if (skipOffstage) {
    // Returns before the match is tried, so the hiding Offstage element is left out along with its
    // subtree.
    if (const Offstage* o = e.widget().as<Offstage>(); o && o->offstage) return;
  }
  if (match(e)) out.push_back(&e);
  e.visitChildren([&](Element& c) { collect(c, match, skipOffstage, out); });
}

// isText tells an empty text from an element that is no text at all, as both return an empty
// string. Without it, searching for "" would match every element.
std::string textOf(const Element& e, bool& isText) {
  isText = true;
  const Widget& w = e.widget();
  if (const Text* t = w.as<Text>()) return t->span ? t->span->plainText() : t->data;
  if (const EditableTextView* t = w.as<EditableTextView>()) return t->text;
  if (const RichText* r = w.as<RichText>()) {
    // A rich text built by a Text is found through the Text.
    if (e.parent() && e.parent()->widget().is<Text>()) {
      isText = false;
      return {};
    }
    return r->plainText();
  }
  isText = false;
  return {};
}

}  // namespace

Finder Finder::matching(std::string description, std::function<bool(const Element&)> match, bool skipOffstage) {
  return Finder(std::move(description), [match = std::move(match), skipOffstage](Element& root) {
    std::vector<Element*> out;
    collect(root, match, skipOffstage, out);
    return out;
  });
}

Finder Finder::first() const { return at(0); }

Finder Finder::last() const {
  return Finder("last of " + description_, [search = search_](Element& root) {
    auto all = search(root);
    return all.empty() ? all : std::vector<Element*>{all.back()};
  });
}

// An index past the end gives an empty list, so first() on no matches is empty as well.
Finder Finder::at(std::size_t index) const {
  return Finder(description_ + " [" + std::to_string(index) + "]", [search = search_, index](Element& root) {
    auto all = search(root);
    return index < all.size() ? std::vector<Element*>{all[index]} : std::vector<Element*>{};
  });
}

namespace find {

Finder text(std::string wanted) {
  return Finder::matching("text \"" + wanted + "\"", [wanted](const Element& e) {
    bool isText = false;
    std::string t = textOf(e, isText);
    return isText && t == wanted;
  });
}

Finder textContaining(std::string part) {
  return Finder::matching("text containing \"" + part + "\"", [part](const Element& e) {
    bool isText = false;
    std::string t = textOf(e, isText);
    return isText && t.find(part) != std::string::npos;
  });
}

Finder byKey(Key key) {
  return Finder::matching("key " + key.describe(), [key](const Element& e) { return e.widget().key() == key; });
}

Finder byType(std::type_index type, std::string name) {
  return Finder::matching("type " + name, [type](const Element& e) { return e.widget().type() == type; });
}

Finder bySemanticsLabel(std::string label) {
  return Finder::matching("semantics label \"" + label + "\"", [label](const Element& e) {
    const Semantics* s = e.widget().as<Semantics>();
    return s && s->label == label;
  });
}

Finder byIcon(IconData icon) {
  return Finder::matching("icon " + std::to_string(icon.codePoint), [icon](const Element& e) {
    const Icon* i = e.widget().as<Icon>();
    return i && i->icon == icon;
  });
}

Finder byWidgetPredicate(std::string description, std::function<bool(const Widget&)> predicate) {
  return Finder::matching(std::move(description), [predicate = std::move(predicate)](const Element& e) {
    return predicate(e.widget());
  });
}

// The search starts at each anchor's children, so an anchor is never its own descendant. It runs
// once per child: first() as `matching` picks one element from each child's subtree, not one
// overall. When anchors are nested, the inner one finds the same elements again, hence the
// duplicate check.
Finder descendant(Finder of, Finder matching) {
  return Finder(matching.description() + " under " + of.description(), [of, matching](Element& root) {
    std::vector<Element*> out;
    for (Element* anchor : of.evaluate(root)) {
      anchor->visitChildren([&](Element& c) {
        for (Element* m : matching.evaluate(c))
          if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
      });
    }
    return out;
  });
}

// Climbs from each anchor's parent, so results run from the nearest ancestor outwards. Two anchors
// under the same ancestor report it once.
Finder ancestor(Finder of, Finder matching) {
  return Finder(matching.description() + " above " + of.description(), [of, matching](Element& root) {
    auto candidates = matching.evaluate(root);
    std::vector<Element*> out;
    for (Element* anchor : of.evaluate(root)) {
      for (Element* p = anchor->parent(); p != nullptr; p = p->parent())
        if (std::find(candidates.begin(), candidates.end(), p) != candidates.end() &&
            std::find(out.begin(), out.end(), p) == out.end())
          out.push_back(p);
    }
    return out;
  });
}

}  // namespace find
}  // namespace plannora::ui
