#pragma once
// The scope contracts: IDisposable, IDependencies (a screen's own objects, registered in the
// service locator when its route is entered and removed when it is left) and ScrollToTop.
//
// A scope registers a type only when it is not yet registered and unregisters only what is
// registered. Scopes that can exist twice at once pass a tag (the page's full path and key).
// Lifetime: created by the route wrapper for each page; dispose() is called when the page goes.
// Threading: UI loop only.
#include <optional>
#include <string>

namespace plannora {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void dispose() = 0;
};

class IDependencies : public IDisposable {
 public:
  // Registers the scope's data sources, repositories, use cases and state holders.
  virtual void dependencies(const std::optional<std::string>& tag) = 0;
  // Removes what dependencies() registered under the same tag.
  virtual void dispose(const std::optional<std::string>& tag) = 0;

  // Implementations that override the tagged forms keep these with `using IDependencies::...`.
  void dependencies() { dependencies(std::nullopt); }
  void dispose() override { dispose(std::nullopt); }
};

// Implemented by pages that scroll back to their top when their tab is selected again.
class ScrollToTop {
 public:
  virtual ~ScrollToTop() = default;
  virtual void scrollToTop() = 0;
};

}  // namespace plannora
