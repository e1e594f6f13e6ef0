#pragma once
// The demo student for the browser walks: signed in at the backend over HTTP, and planted into
// the device stores of a host that then starts as a phone the student has used before.
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "host_test_server.h"

namespace plannora::testing {

struct Session {
  std::string accessToken, refreshToken;
};

// Signs the demo student in; empty tokens when the backend refuses. `status` receives the HTTP
// status (-1: no answer).
Session signIn(const BackendProcess& backend, int* status = nullptr);

// Signs another account in (the demo parent, one a test made); empty tokens when refused.
Session signInAs(const BackendProcess& backend, const std::string& email, const std::string& password);

// Sets the account's dark-mode setting; false when the backend refuses.
bool setDarkMode(const BackendProcess& backend, const Session& session, bool dark);

// The stores of a phone the student used before but is signed out on: the first-run flag cleared,
// the theme, and the assistant's one-time intro already seen (it would float above the screens
// the walks shoot). The walk then signs in through the sign-in screen. Fails the calling test
// when a store cannot be written.
void prepareDevice(const std::string& dataDir, bool dark);

// The stores of a phone on which the student signed in before: the tokens in the keychain, the
// first-run flag cleared (so start-up keeps the keychain), the theme, and the assistant's
// one-time intro already seen (it would float above the screens the walks shoot). Fails the
// calling test when a store cannot be written.
void plantSession(const std::string& dataDir, const Session& session, bool dark);

// The environment in which a walk script signs the demo student in through the sign-in screen
// when it first opens the App (signInOnFirstOpen in tests/browser/walk.mjs), on a phone made
// ready with prepareDevice. A script run without it starts on the session the phone kept.
ScriptEnv signInThroughScreen(const BackendProcess& backend);

// Prints the time the sign-in through the screen took, as a walk script's output reports it (for
// the test's log; nothing when the script started on a kept session).
void reportSignInTime(const std::string& output);

// Runs a walk script, expects it to succeed and returns its last JSON line (empty on failure).
boost::json::object runWalk(const std::string& script, const std::vector<std::string>& args,
                            const ScriptEnv& env = {});

}  // namespace plannora::testing
