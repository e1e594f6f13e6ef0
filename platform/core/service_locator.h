#pragma once
// ServiceLocator: the registry of shared services, keyed by type and an optional instance name.
//
// What: three ways to register a type T (usually an interface) under a name ("" = unnamed):
//  - registerSingleton: an instance made by the caller, handed out as is;
//  - registerLazySingleton: made by the factory on the first get(), then handed out as is;
//  - registerFactory: made by the factory on every get().
// get<T>(name) returns the instance; an unknown type/name throws ServiceNotFound naming both.
// Registering a type/name twice throws std::logic_error (check isRegistered() first, as the
// dependency scopes do). unregister() drops the registration (instances stay alive while
// others hold them); unregistering what is not registered throws ServiceNotFound.
// Lifetime: the process-wide locator sl() lives for the process; reset() empties it (tests).
// Threading: loop thread only (checked in debug builds). A factory may itself call get() or register other types.
//
// Example:
//   sl().registerLazySingleton<IProfileRepository>([] { return std::make_shared<ProfileRepository>(); });
//   auto repository = sl().get<IProfileRepository>();
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/core/sequence_checker.h"

namespace plannora {

// The readable (demangled) name of a type, for messages.
std::string typeName(const std::type_info& type);

struct ServiceNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ServiceLocator {
 public:
  template <class T>
  void registerSingleton(std::shared_ptr<T> instance, std::string name = {}) {
    add(typeid(T), std::move(name),
        Entry{Kind::Singleton, std::static_pointer_cast<void>(std::move(instance)), {}});
  }

  template <class T>
  void registerLazySingleton(std::function<std::shared_ptr<T>()> factory, std::string name = {}) {
    add(typeid(T), std::move(name), Entry{Kind::LazySingleton, nullptr, erase(std::move(factory))});
  }

  template <class T>
  void registerFactory(std::function<std::shared_ptr<T>()> factory, std::string name = {}) {
    add(typeid(T), std::move(name), Entry{Kind::Factory, nullptr, erase(std::move(factory))});
  }

  template <class T>
  std::shared_ptr<T> get(std::string_view name = {}) {
    return std::static_pointer_cast<T>(resolve(typeid(T), name));
  }

  template <class T>
  bool isRegistered(std::string_view name = {}) const {
    return entries_.contains(Key{std::type_index(typeid(T)), std::string(name)});
  }

  // The instance, or null when T is not registered (for code that runs with or without it).
  template <class T>
  std::shared_ptr<T> getIfRegistered(std::string_view name = {}) {
    return isRegistered<T>(name) ? get<T>(name) : nullptr;
  }

  template <class T>
  void unregister(std::string_view name = {}) {
    remove(typeid(T), name);
  }

  void reset();

 private:
  enum class Kind { Singleton, LazySingleton, Factory };
  using Key = std::pair<std::type_index, std::string>;
  struct Entry {
    Kind kind;
    std::shared_ptr<void> instance;
    std::function<std::shared_ptr<void>()> factory;
  };

  template <class T>
  static std::function<std::shared_ptr<void>()> erase(std::function<std::shared_ptr<T>()> factory) {
    if (!factory) throw std::invalid_argument("ServiceLocator: empty factory for " + typeName(typeid(T)));
    return [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
  }

  void add(const std::type_info& type, std::string name, Entry entry);
  std::shared_ptr<void> resolve(const std::type_info& type, std::string_view name);
  void remove(const std::type_info& type, std::string_view name);

  std::map<Key, Entry> entries_;
  SequenceChecker sequence_;
};

// The process-wide locator.
ServiceLocator& sl();

}  // namespace plannora
