/*
 * Shortens compiler type names to plain widget names and creates elements from widgets.
 * createElement asks the widget's model, which for stateless and inherited widgets calls back into
 * the factories here with function pointers that know the configuration's type.
 */
#include "platform/ui/widget.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/ui/element.h"

namespace plannora::ui {

std::string detail::demangle(const char* mangled) {
  int status = 0;
  char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : mangled;
  std::free(raw);
  // This has to go first: its parentheses and space would move segment forward, and the text would
  // survive the cut at the next "::".
  for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
    name.erase(at, std::string_view("(anonymous namespace)::").size());
  // Drop namespaces (also inside template arguments): "plannora::ui::Text" -> "Text".
  std::string out;
  // Where the current identifier starts in out. Each "::" cuts back to it, so
  // "ui::Foo<plannora::ui::Text>" becomes "Foo<Text>".
  std::size_t segment = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out.resize(segment);
      ++i;
      continue;
    }
    out.push_back(name[i]);
    if (!(std::isalnum(static_cast<unsigned char>(name[i])) || name[i] == '_')) segment = out.size();
  }
  return out;
}

std::unique_ptr<Element> Widget::createElement() const { return model_->createElement(*this); }

std::unique_ptr<Element> detail::makeStatelessElement(const Widget& w, Widget (*build)(const void*, BuildContext&)) {
  return std::make_unique<StatelessElement>(w, build);
}

std::unique_ptr<Element> detail::makeInheritedElement(const Widget& w,
                                                      bool (*updateShouldNotify)(const void*, const void*),
                                                      const Widget& (*child)(const void*)) {
  return std::make_unique<InheritedElement>(w, updateShouldNotify, child);
}

}  // namespace plannora::ui
