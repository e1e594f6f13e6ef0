/*
 * Keeps one unsynchronised flag for the process, false until first set.
 */
#include "lib/network/session_state.h"

namespace plannora {

namespace {
bool loggingOut = false;
}

bool isLoggingOut() { return loggingOut; }
void setLoggingOut(bool value) { loggingOut = value; }

}  // namespace plannora
