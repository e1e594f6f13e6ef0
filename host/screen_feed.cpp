/*
 * Numbers screens and panel states in one sequence and works out what a page needs to catch up.
 * publish() and publishPanel() each build the next frame and its patch under mutex_, record them
 * through keep(), then call the listener with mutex_ released. Readers take copies of the frame
 * under the same lock; the texts are shared and immutable, so those copies stay cheap and valid
 * after later frames.
 */
#include "host/screen_feed.h"

#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

namespace plannora::host {

namespace {

// Serializing escapes line breaks and quotes, so any HTML fits on the single "data:" line of the
// event.
void appendJsonString(std::string& out, std::string_view s) {
  out += boost::json::serialize(boost::json::string(s));
}

}  // namespace

// Version 5 with one changed element gives {"version":5,"base":4,"changed":[["id","html"]]} as the
// data. The version must be at least 1, or the base would wrap around. The panel is inserted
// unescaped, so it has to be valid JSON without raw line breaks; the blank line at the end closes
// the event.
std::string screenPatchMessage(std::uint64_t version, const std::vector<ScreenUpdate::Subtree>& changed,
                               const std::string* panel) {
  std::string out = "event: patch\ndata: {\"version\":";
  out += std::to_string(version);
  out += ",\"base\":";
  out += std::to_string(version - 1);
  out += ",\"changed\":[";
  for (std::size_t i = 0; i < changed.size(); ++i) {
    out += i == 0 ? "[" : ",[";
    appendJsonString(out, changed[i].id);
    out += ',';
    appendJsonString(out, changed[i].html);
    if (changed[i].openingTagOnly) out += ",\"attributes\"";
    out += ']';
  }
  out += ']';
  // The panel is the host's own JSON.
  if (panel) {
    out += ",\"panel\":";
    out += *panel;
  }
  out += "}\n\n";
  return out;
}

void ScreenFeed::publish(ScreenUpdate screen) {
  auto html = std::make_shared<const std::string>(std::move(screen.html));
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t version = latest_.version + 1;
    // A patch is made here, on the App's loop, while it is small; a whole frame's message only
    // when a page needs one.
    std::shared_ptr<const std::string> patch;
    // Without an earlier screen there is nothing to patch, so the first one is kept with a null
    // message and goes whole.
    if (!screen.whole && latest_.html)
      patch = std::make_shared<const std::string>(screenPatchMessage(version, screen.changed, nullptr));
    latest_ = Frame{version, std::move(html), latest_.panel, latest_.screens + 1};
    // keep() reads latest_.screens, so the new frame must be in place first.
    keep({version, std::move(patch)});
  }
  // Called outside the mutex_ scope: the listener may call latest() or since(), which lock mutex_
  // and would deadlock if it were still held.
  tellListener();
}

void ScreenFeed::publishPanel(std::string json) {
  auto shared = std::make_shared<const std::string>(std::move(json));
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t version = latest_.version + 1;
    auto patch = std::make_shared<const std::string>(screenPatchMessage(version, {}, shared.get()));
    latest_ = Frame{version, latest_.html, std::move(shared), latest_.screens};
    keep({version, std::move(patch)});
  }
  tellListener();
}

void ScreenFeed::tellListener() {
  std::lock_guard lock(listenerMutex_);
  if (listener_) listener_();
}

// Runs with mutex_ held by the publisher. Both queues gain one entry per frame, panel-only ones
// included, so their versions have no gaps.
void ScreenFeed::keep(Patch patch) {
  screensAt_.emplace_back(patch.version, latest_.screens);
  if (screensAt_.size() > kFramesKnown) screensAt_.pop_front();
  patches_.push_back(std::move(patch));
  if (patches_.size() > kPatchesKept) patches_.pop_front();
}

ScreenFeed::Frame ScreenFeed::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

ScreenFeed::CatchUp ScreenFeed::since(std::uint64_t version) const {
  std::lock_guard lock(mutex_);
  CatchUp out{.latest = latest_, .patches = {}};
  // With versions 9 to 40 kept, a page at 8 can still be patched, since 9 is its next frame; a
  // page at 7 lacks frame 8 and gets the whole screen.
  if (version == 0 || version >= latest_.version || patches_.empty() || patches_.front().version > version + 1)
    return out;
  const std::size_t whole = latest_.html ? latest_.html->size() : 0;
  std::size_t bytes = 0;
  for (const Patch& p : patches_) {
    if (p.version <= version) continue;
    bytes += p.message ? p.message->size() : 0;
    // A frame that goes whole only, or patches past the size of the whole screen: send it whole.
    if (!p.message || bytes > whole + 4096) {
      // Drops what was collected so far, because an incomplete chain would leave the page short of
      // the latest frame.
      out.patches.clear();
      return out;
    }
    out.patches.push_back(p.message);
  }
  return out;
}

std::optional<bool> ScreenFeed::screenChangedSince(std::uint64_t version) const {
  std::lock_guard lock(mutex_);
  if (version == 0 || version > latest_.version) return std::nullopt;
  if (screensAt_.empty() || version < screensAt_.front().first) return true;
  // The versions are consecutive.
  return screensAt_[version - screensAt_.front().first].second < latest_.screens;
}

void ScreenFeed::setListener(std::function<void()> listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

}  // namespace plannora::host
