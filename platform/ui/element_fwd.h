// Element, declared: for headers that hold or hand back a std::unique_ptr<Element> without
// seeing the class.
//
// std::unique_ptr<Element> needs Element complete wherever its deleter is instantiated, and
// clang instantiates it in every file that makes a Widget (a configuration's createElement()
// returns one). The deleter below is declared here and defined beside Element, so the handle
// can be created, moved and destroyed where the element tree itself is not included.
#pragma once

#include <memory>
#include <type_traits>

namespace plannora::ui {
class Element;
}  // namespace plannora::ui

template <>
struct std::default_delete<plannora::ui::Element> {
  constexpr default_delete() noexcept = default;
  // A handle to a derived element converts to a handle to Element, as with the primary template.
  template <class U>
    requires std::is_convertible_v<U*, plannora::ui::Element*>
  default_delete(const std::default_delete<U>&) noexcept {}
  void operator()(plannora::ui::Element* element) const noexcept;
};
