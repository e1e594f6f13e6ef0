#pragma once
// The error value of the on-device stores (preferences, keychain, app-group suite, data
// directory). Every fallible store call returns StoreResult<T>; nothing here throws.
#include <expected>
#include <string>

namespace plannora {

struct StoreError {
  enum class Kind {
    Io,                        // the file could not be opened, read or written
    ProtectedDataUnavailable,  // the keychain is locked (see KeychainStore)
    InvalidArgument,           // a bad name or option (e.g. an app-group suite name with "/")
  };
  Kind kind = Kind::Io;
  std::string message;

  bool operator==(const StoreError&) const = default;
};

template <class T>
using StoreResult = std::expected<T, StoreError>;

}  // namespace plannora
