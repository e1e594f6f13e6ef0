// ScreenFeed: the latest screen the App published and the latest state of the panel beside the
// phone (open prompts, connectivity; JSON), numbered together, for the page's event streams,
// with the page messages that carried the last frames as changes.
//
// A frame goes to a page one of two ways: whole ("event: screen", the frame's JSON, built by
// whoever sends it) to a page that joins or fell too far behind, or as a change from the frame
// before it ("event: patch": {"version", "base", "changed": [[id, html], [id, tag, "attributes"],
// ...], "panel"?}), built here when it is published. A page that saw frame `base` shows frame
// `version` once it replaced each element of `changed` with its HTML, or, for one marked
// "attributes", gave it the attributes of its new opening tag. A panel-only frame is a patch
// with nothing changed.
// The patches of the last kPatchesKept frames are kept, so a page a few frames behind catches
// up with their patches, not with the whole screen.
//
// The App's loop publishes; a listener (the web server) hears of each new frame and reads it
// with latest() or since() once the publishing call is over. Publishing one part keeps the other.
//
// Lifetime: owned by the host's main, outlives the web server. Threading: every member is safe
// from any thread. The listener runs on the publishing thread once the new frame is in place,
// so it may read it (latest(), since()) at once; calls to it do not overlap, and it must not
// publish or set the listener itself.
//
//   feed.setListener([&streams] { streams.publishLatest(); });   // the streams on the publishing thread
//   feed.publish(ScreenUpdate{.html = "<div class=\"pl-screen\">...</div>"});   // version 1, listener called
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/host_bridge.h"

namespace plannora::host {

class ScreenFeed {
 public:
  static constexpr std::size_t kPatchesKept = 32;
  static constexpr std::size_t kFramesKnown = 256;

  struct Frame {
    std::uint64_t version = 0;  // 0: nothing published yet
    std::shared_ptr<const std::string> html;
    std::shared_ptr<const std::string> panel;  // a JSON object, or null before the first
    std::uint64_t screens = 0;                 // screens published up to this frame
  };
  // What takes a page from one frame to the latest: the patch messages in order, or (when
  // `patches` is empty and latest is newer) the whole latest frame.
  struct CatchUp {
    Frame latest;
    std::vector<std::shared_ptr<const std::string>> patches;
  };

  void publish(ScreenUpdate screen);
  void publishPanel(std::string json);
  Frame latest() const;
  // What a page showing frame `version` needs (0: a page that shows nothing yet). Patches only
  // while they are at hand and smaller than the whole screen.
  CatchUp since(std::uint64_t version) const;
  // Whether a newer screen was published after frame `version` (a panel-only frame changes no
  // screen). A frame older than the last kFramesKnown counts as changed since; nullopt for one
  // not published yet. (An animation publishes a frame every 16 ms: a tap sent as a banner slid
  // in may name a frame a few dozen old.)
  std::optional<bool> screenChangedSince(std::uint64_t version) const;
  // Replaces the listener; once setListener(nullptr) returns, the old one is no longer running
  // and will not be called again.
  void setListener(std::function<void()> listener);

 private:
  struct Patch {
    std::uint64_t version;
    std::shared_ptr<const std::string> message;  // null: this frame goes whole only
  };
  void keep(Patch patch);
  void tellListener();

  mutable std::mutex mutex_;
  Frame latest_;
  std::deque<Patch> patches_;  // of the frames before latest_ and latest_ itself, oldest first
  // The screen count of each of the last kFramesKnown frames (version, screens), oldest first.
  std::deque<std::pair<std::uint64_t, std::uint64_t>> screensAt_;
  // Held while the listener is called or replaced: setListener(nullptr) returns once it has
  // stopped running.
  std::mutex listenerMutex_;
  std::function<void()> listener_;
};

// "event: patch" for frame `version` over `version - 1`: the changed subtrees, and the panel
// when it changed (null: as it was).
std::string screenPatchMessage(std::uint64_t version, const std::vector<ScreenUpdate::Subtree>& changed,
                               const std::string* panel);

}  // namespace plannora::host
