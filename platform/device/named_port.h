#pragma once
// Named message ports shared by the app and its background processes: a receiver registers a
// name and gets every message sent to that name; a sender in any process of the same data
// directory sends a short text to the name. Each name is a UNIX datagram socket in the data
// directory's "ports" folder, so nothing but the shared files connects the processes.
//
// A send to a name nobody listens on is dropped and reported as false (the phone's port
// lookup answers nothing then). Registering a name that is already mapped replaces the
// mapping (the old socket file is unlinked first), as removing and re-registering does.
//
// Lifetime: a ReceivePort unlinks its name when it is destroyed or closed, unless another
// port took the name meanwhile. Threading: a ReceivePort runs its handler on the executor it
// was given (the loop); sendToPort() may be called from any thread.
//
//   auto port = ReceivePort::open(dataDir, "pomodoro_widget_sync", loop, [&](std::string m) { ... });
//   sendToPort(dataDir, "pomodoro_widget_sync", "");   // from the background process
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/task.h"
#include "platform/device/store_error.h"

namespace plannora {

// Where the app's ports live (its data directory), registered app-wide for the screens.
struct NamedPortDirectory {
  std::filesystem::path dataDir;
};

// The socket path of `name` under `dataDir` (the name must be a plain file name).
std::filesystem::path namedPortPath(const std::filesystem::path& dataDir, std::string_view name);

// Sends `message` to the port named `name`; false when no port of that name listens.
bool sendToPort(const std::filesystem::path& dataDir, std::string_view name, std::string_view message);

// Removes the name's mapping (its socket file); true when there was one.
bool removePortNameMapping(const std::filesystem::path& dataDir, std::string_view name);

class ReceivePort {
 public:
  using Handler = std::function<void(std::string message)>;
  static StoreResult<std::unique_ptr<ReceivePort>> open(const std::filesystem::path& dataDir, std::string name,
                                                        Executor executor, Handler handler);
  ~ReceivePort();
  ReceivePort(const ReceivePort&) = delete;
  ReceivePort& operator=(const ReceivePort&) = delete;

  // Stops receiving and removes the name (when it is still this port's).
  void close();

 private:
  struct State;
  explicit ReceivePort(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace plannora
