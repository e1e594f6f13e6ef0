#pragma once
// Logging over spdlog. Every line passes through redact() before it reaches a sink, so tokens,
// passwords, one-time codes, API keys and push tokens never appear in a log.
//
// Threading: safe from any thread (spdlog's logger is synchronised; the test sink is called
// under a lock).
//
//   log::info("GET {} -> {}", url, status);
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace plannora::log {

enum class Level { Debug, Info, Warn, Error };

// The one redaction point: values of Authorization headers, "Bearer ..." tokens, and JSON,
// query-string, form and header fields named like token, accessToken, refreshToken, idToken,
// fcmToken, pushToken, deviceToken, password, newPassword, oldPassword, confirmPassword, code,
// otp, apiKey, api_key, X-Api-Key, secret, clientSecret or Authorization are replaced by "***".
// Names match ignoring case, "_" and "-".
std::string redact(std::string_view text);

void write(Level level, std::string_view message);

inline void debug(std::string_view message) { write(Level::Debug, message); }
inline void info(std::string_view message) { write(Level::Info, message); }
inline void warn(std::string_view message) { write(Level::Warn, message); }
inline void error(std::string_view message) { write(Level::Error, message); }

template <class... Args>
  requires(sizeof...(Args) > 0)
void debug(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
  requires(sizeof...(Args) > 0)
void info(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
  requires(sizeof...(Args) > 0)
void warn(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
  requires(sizeof...(Args) > 0)
void error(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Sends every (redacted) line to fn instead of spdlog; an empty function restores spdlog.
void setLogSinkForTesting(std::function<void(std::string_view)> fn);

}  // namespace plannora::log
