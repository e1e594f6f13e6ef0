// HostBridge: what the host executable gives the App, and the way back. The host owns the loop
// and the browser page; the App builds its screen with the toolkit, publishes it as HTML and
// receives what the user does on the page.
//
//   int runApp(HostBridge& host) {
//     ui::HostView view(host);                 // frames on host.executor(), screen to the page
//     view.attach(MyApp{});
//     return host.run();                       // the loop, until the host is told to stop
//   }
//
// Platform channels: the App calls methods on named channels ("com.plannora.meta_ads",
// "activate", JSON arguments) and the host's handlers answer with JSON; a channel or method
// nobody handles fails with ChannelError code "unimplemented".
//
// Lifetime: the host's bridge outlives runApp. Threading: every member is called, and every
// callback delivered, on the loop thread (the host posts what arrives on its HTTP threads).
#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/service_locator.h"
#include "platform/core/task.h"
#include "platform/ui/geometry.h"
#include "platform/ui/media_query.h"

namespace plannora {

// What the user did on the page. Element ids are the HTML renderer's ("n12"). The page names
// the element it showed; a rebuild may have replaced that element before the input arrives, so
// input also carries where on the screen it happened (`position`, screen coordinates), and
// input naming a gone element goes to what is at that spot now, as on a phone.
namespace host_input {

// A tap on an element, at a spot given as fractions of its box (the page's layout and the
// toolkit's differ a little, proportions carry over), or at screen coordinates when no
// element is named or the named one is gone.
//
// The page also says which frame it showed (`frame`, the host's numbering of what it published)
// and the host adds whether the screen changed since (`screenChangedSince`). The page hit what it
// showed: when the screen has changed since, the element it names takes the tap whatever a
// newer layout put over it (a banner that slid in over the spot), as the user tapped what the
// page showed.
struct Tap {
  std::string elementId;
  ui::Offset fraction{0.5, 0.5};
  std::optional<ui::Offset> position;
  std::optional<std::uint64_t> frame;
  bool screenChangedSince = false;
};
// The whole new text of a text field after the user typed into it.
struct TextInput {
  std::string elementId;
  std::string text;
  std::optional<ui::Offset> position;  // the field's centre on the page
};
// A text field gained focus on the page.
struct Focus {
  std::string elementId;
  std::optional<ui::Offset> position;
};
// The keyboard's action key ("done", "next", "search", "send", "go", "newline", ...) on a field;
// an empty id means the field that has focus.
struct KeyAction {
  std::string elementId;
  std::string action;
  std::optional<ui::Offset> position;
};
// The user scrolled a scroll view on the page: its new offset (scrollLeft, scrollTop).
struct Scroll {
  std::string elementId;
  ui::Offset offset;
};
// The app went to the background or came back (the page was hidden or shown).
struct Lifecycle {
  enum class State { resumed, paused };
  State state = State::resumed;
};
// One step of a press the page hands over whole (inside a PagePointerArea): where the pointer
// is, as a spot in an element's box (fractions) like a tap.
struct Pointer {
  enum class Phase { down, move, up, cancel };
  Phase phase = Phase::down;
  int pointer = 1;
  std::string elementId;
  ui::Offset fraction{0.5, 0.5};
  std::optional<ui::Offset> position;
};
// The host's route menu: show `location` ("/calendar-screen") as the router's go() would.
struct OpenRoute {
  std::string location;
};

}  // namespace host_input

// One screen for the page: the whole HTML (the HTML renderer's output for the screen), and
// what changed since the screen published before it: subtrees, each the new HTML of the element
// with that id, and elements whose attributes alone changed, each its new opening tag. A page
// showing the screen before shows this one once it applied each of them; `whole` when it must
// take the whole screen instead (the first screen, another size).
struct ScreenUpdate {
  struct Subtree {
    std::string id;  // "n12"
    std::string html;
    bool openingTagOnly = false;
  };
  std::string html;
  std::vector<Subtree> changed;
  bool whole = true;
};

using HostInput = std::variant<host_input::Tap, host_input::TextInput, host_input::Focus, host_input::KeyAction,
                               host_input::Scroll, host_input::Lifecycle, host_input::OpenRoute,
                               host_input::Pointer>;

// A platform channel call failed: `code` is "unimplemented" when no handler is registered for
// the channel and method, otherwise what the handler reported.
struct ChannelError : std::runtime_error {
  ChannelError(std::string code, const std::string& message) : std::runtime_error(message), code(std::move(code)) {}
  std::string code;
};

// The build the host runs: production shows the screen alone, development inside the device
// frame (and picks the development environment).
enum class HostFlavour { development, production };

// What the host was started with that the App needs.
struct HostSettings {
  std::string dataDir;     // the App's own directory for its stores
  std::string backendUrl;  // the REST backend, e.g. "http://127.0.0.1:8081"
  HostFlavour flavour = HostFlavour::development;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  virtual const HostSettings& settings() const = 0;

  // The loop the App runs on.
  virtual Executor executor() = 0;
  // The phone screen the page shows (size, safe-area padding, text scale).
  virtual ui::MediaQueryData screen() const = 0;
  // Shows the screen on the page.
  virtual void publishScreen(ScreenUpdate screen) = 0;
  // Where the page's input goes; one handler, replaced by a later call, none with {}.
  virtual void setInputHandler(std::function<void(const HostInput&)> handler) = 0;
  // Calls `method` on `channel` with JSON arguments; the answer is the handler's JSON result
  // (null when it returns nothing). Throws ChannelError.
  virtual Task<boost::json::value> invokeMethod(std::string channel, std::string method, boost::json::value args) = 0;
  // The host's own implementations of the device and SDK interfaces (pickers, share sheet, URL
  // opening, app links, connectivity, ...), keyed by interface type: what a person answers in
  // the page. Start-up registers each one found here instead of its headless stand-in:
  //   if (auto* host = bridge.platformServices(); host && host->isRegistered<FilePicker>())
  //     sl().registerSingleton<FilePicker>(host->get<FilePicker>());
  // nullptr (the default): the host offers none.
  virtual ServiceLocator* platformServices() { return nullptr; }
  // Runs the loop until the host stops (SIGINT/SIGTERM, or the page's tests); returns the
  // process exit code.
  virtual int run() = 0;
};

}  // namespace plannora
