/*
 * Keeps type-erased services in one map keyed by type and name. The templates in the header erase
 * the type and call add(), resolve() and remove() here, and get() casts back to the type that
 * formed the key. Failed lookups and duplicates throw with a readable type name, and removed
 * services are released only after the map has been updated.
 */
#include "platform/core/service_locator.h"

#include <cxxabi.h>

#include <cstdlib>

namespace plannora {
namespace {

std::string describe(const std::type_info& type, std::string_view name) {
  std::string text = typeName(type);
  if (!name.empty()) text += " with instance name \"" + std::string(name) + "\"";
  return text;
}

}  // namespace

std::string typeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it is copied into the string and then
  // freed. On failure the raw name is used, and free(nullptr) does nothing.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return result;
}

void ServiceLocator::add(const std::type_info& type, std::string name, Entry entry) {
  sequence_.check("ServiceLocator::register");
  Key key{std::type_index(type), std::move(name)};
  if (entries_.contains(key)) {
    // name has already been moved into key, so the message reads it from there.
    throw std::logic_error("ServiceLocator: " + describe(type, key.second) +
                           " is already registered; check isRegistered() or unregister it first");
  }
  entries_.emplace(std::move(key), std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(const std::type_info& type, std::string_view name) {
  sequence_.check("ServiceLocator::get");
  auto it = entries_.find(Key{std::type_index(type), std::string(name)});
  if (it == entries_.end()) {
    throw ServiceNotFound("ServiceLocator: no " + describe(type, name) +
                          " is registered; register it before looking it up");
  }
  switch (it->second.kind) {
    case Kind::Singleton:
      return it->second.instance;
    case Kind::Factory:
      return it->second.factory();
    case Kind::LazySingleton:
      break;
  }
  if (it->second.instance) return it->second.instance;
  // The factory may register or look up other types; map nodes stay put, but look the entry up
  // again in case the factory unregistered it.
  auto factory = it->second.factory;
  // Calls a copy, because a factory that unregisters its own entry would otherwise destroy the
  // function being run. If it throws, nothing is stored and the next lookup tries again.
  auto instance = factory();
  auto again = entries_.find(Key{std::type_index(type), std::string(name)});
  if (again != entries_.end() && again->second.kind == Kind::LazySingleton &&
      !again->second.instance) {
    again->second.instance = instance;
  }
  return instance;
}

void ServiceLocator::remove(const std::type_info& type, std::string_view name) {
  sequence_.check("ServiceLocator::unregister");
  auto it = entries_.find(Key{std::type_index(type), std::string(name)});
  if (it == entries_.end()) {
    throw ServiceNotFound("ServiceLocator: cannot unregister " + describe(type, name) +
                          ": it is not registered");
  }
  auto dropped = std::move(it->second);  // released after the map is consistent again
  entries_.erase(it);
}

void ServiceLocator::reset() {
  // The old entries are destroyed when dropped goes out of scope, so service destructors that
  // reach the locator find it already empty.
  auto dropped = std::exchange(entries_, {});
}

ServiceLocator& sl() {
  static ServiceLocator locator;
  return locator;
}

}  // namespace plannora
