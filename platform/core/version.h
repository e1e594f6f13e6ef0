#pragma once
// The version the whole system reports (app, host, backend, widgets).
namespace plannora {
inline constexpr const char* kVersion = "0.1.0";
}
