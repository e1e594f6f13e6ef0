#pragma once
// CO_TRY and CO_TRY_ASSIGN: the one way a coroutine hands on the failure of a step it awaited.
// A step answers a std::expected; when it failed, the coroutine returns that same error, and
// otherwise goes on with the value. They replace the early return written out by hand,
//   Result<ApiResponse> response = co_await wrapper_->onGet(std::move(endpoint));
//   if (!response) co_return std::unexpected(response.error());
// which is easy to get subtly wrong (returning the wrong variable's error, forgetting the check).
//
//   CO_TRY_ASSIGN(ApiResponse response, co_await wrapper_->onGet(std::move(endpoint)));
//   CO_TRY(co_await session.storeAccessToken(token));   // a step whose value is not needed
//
// They are statements, not expressions: the awaited result lands in a named local before it is
// looked at, so the co_await never sits inside a larger expression (the rule of task.h), and no
// compiler extension is needed. The error converts to the coroutine's own error type through
// std::unexpected, as the hand-written form did. Use them only in coroutines (they co_return);
// where a failure is mapped to another one, write the check out.
#include <expected>
#include <utility>

#define PLANNORA_CO_TRY_CONCAT_(a, b) a##b
#define PLANNORA_CO_TRY_LOCAL_(line) PLANNORA_CO_TRY_CONCAT_(coTryResult_, line)

// Evaluates `expression` (a std::expected) and returns its error from the coroutine if it failed.
#define CO_TRY(...) PLANNORA_CO_TRY_IMPL_(PLANNORA_CO_TRY_LOCAL_(__LINE__), __VA_ARGS__)
#define PLANNORA_CO_TRY_IMPL_(local, ...)                              \
  auto local = (__VA_ARGS__);                                          \
  if (!local) co_return std::unexpected(std::move(local).error());     \
  static_cast<void>(0)

// Evaluates `expression` (a std::expected) and returns its error from the coroutine if it
// failed; else initialises (or assigns) `target` with the value: `CO_TRY_ASSIGN(auto x, step())`.
#define CO_TRY_ASSIGN(target, ...) PLANNORA_CO_TRY_ASSIGN_IMPL_(PLANNORA_CO_TRY_LOCAL_(__LINE__), target, __VA_ARGS__)
#define PLANNORA_CO_TRY_ASSIGN_IMPL_(local, target, ...)               \
  auto local = (__VA_ARGS__);                                          \
  if (!local) co_return std::unexpected(std::move(local).error());     \
  target = *std::move(local)
