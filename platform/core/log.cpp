/*
 * Redacts each line once, then hands it either to a replaceable test function or to spdlog, never
 * to both; a mutex guards that function while it is called or swapped.
 */
#include "platform/core/log.h"

#include <mutex>

#include <spdlog/spdlog.h>

namespace plannora::log {
namespace {

struct TestSink {
  std::mutex mutex;
  std::function<void(std::string_view)> fn;
};

TestSink& testSink() {
  static TestSink sink;
  return sink;
}

}  // namespace

void write(Level level, std::string_view message) {
  const std::string line = redact(message);
  {
    auto& sink = testSink();
    std::lock_guard lock(sink.mutex);
    // Runs with the non-recursive mutex held, so fn must not log or set the sink itself.
    if (sink.fn) {
      sink.fn(line);
      return;
    }
  }
  switch (level) {
    case Level::Debug: spdlog::debug("{}", line); break;
    case Level::Info: spdlog::info("{}", line); break;
    case Level::Warn: spdlog::warn("{}", line); break;
    case Level::Error: spdlog::error("{}", line); break;
  }
}

void setLogSinkForTesting(std::function<void(std::string_view)> fn) {
  auto& sink = testSink();
  std::lock_guard lock(sink.mutex);
  sink.fn = std::move(fn);
}

}  // namespace plannora::log
