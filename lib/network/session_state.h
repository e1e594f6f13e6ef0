#pragma once
// isLoggingOut: the process-wide flag that is true while the user's own sign-out runs (set and
// cleared by the sign-out flow). While it is set, a 401 is passed on to its caller, a token
// refresh gives up without saving, and the forced logout does nothing.
//
// Threading: the loop.
namespace plannora {

bool isLoggingOut();
void setLoggingOut(bool value);

}  // namespace plannora
