#pragma once
// APIModel: one endpoint of the backend — its path below the base URL, and for the single
// mocked endpoint the packaged JSON file that answers it instead of the network.
//
// Lifetime: a plain value. Threading: immutable once built.
#include <string>

namespace plannora {

struct APIModel {
  std::string path;
  std::string mockAssetPath;
  bool isMock = false;

  bool operator==(const APIModel&) const = default;
};

}  // namespace plannora
