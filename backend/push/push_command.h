#pragma once
// `plannora-backend push`: the small admin command that sends a push message to a user of a
// backend that is already running. Messages wait in that server's memory, so the command does
// not open the database: it asks the server over HTTP, through the test hook POST "/__test/push"
// (the server must run with --test-hooks), and prints the message id.
//
//   plannora-backend push --email ada@example.com --title "Maths" --body "in 10 minutes" \
//       --data type=CLASS_REMINDER --data id=42 [--backend http://127.0.0.1:8081]
//
// Exit codes: 0 sent; 1 the server refused or could not be reached (why on stderr); 2 a usage
// error. Threading: the calling thread, blocking.
#include <string>
#include <vector>

namespace plannora {

inline constexpr const char* kPushCommand = "push";

struct PushCommandRun {
  int exitCode = 0;
  std::string out;  // what goes to standard output
  std::string err;  // what goes to standard error
};

const char* pushCommandUsage();
// `args` are the words after "push".
PushCommandRun runPushCommand(const std::vector<std::string>& args);

}  // namespace plannora
