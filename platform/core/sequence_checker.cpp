/*
 * Prints which call came from the wrong thread, flushes stderr so the message is out before
 * abort() ends the process, and never returns.
 */
#include "platform/core/sequence_checker.h"

#include <cstdio>
#include <cstdlib>

namespace plannora::core_detail {

void failSequenceCheck(const char* what) {
  std::fprintf(stderr,
               "%s called off its thread: this object lives on the loop thread only. Hand the work "
               "to the loop with boost::asio::post(executor, fn) instead of calling it here.\n",
               what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace plannora::core_detail
