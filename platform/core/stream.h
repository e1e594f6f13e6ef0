#pragma once
// StreamController<T> / Stream<T> / StreamSubscription: a small broadcast stream.
//
// What: the controller add()s events; every current subscriber of its stream() gets each event,
// in order. Delivery is synchronous, inside add(); an add() made while an event is being
// delivered is queued and delivered after it, so every subscriber sees events in add() order.
// A subscription made during a delivery first sees the next event; one cancelled during a
// delivery sees no further event. close() ends the stream: each subscriber's onDone runs once,
// later add()s are ignored, and listen() on a closed stream calls onDone at once. An exception
// from a subscriber goes to the crash handler and delivery goes on.
// Lifetime: StreamSubscription is a move-only RAII handle that cancels when destroyed. A Stream
// is a cheap handle that does not keep the controller alive; after the controller is gone,
// listen() gives an inactive subscription. Destroying the controller does not call onDone.
// Threading: loop thread only (add and close are checked in debug builds).
//
// Example:
//   StreamController<int> controller;
//   StreamSubscription sub = controller.stream().listen([](const int& v) { ... });
//   controller.add(1);
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/sequence_checker.h"
#include "platform/core/task.h"

namespace plannora {

namespace core_detail {
// What a subscription needs from the stream it came from, independent of the event type.
class StreamCore {
 public:
  virtual ~StreamCore() = default;
  virtual void unsubscribe(std::uint64_t id) = 0;
  virtual bool isSubscribed(std::uint64_t id) const = 0;
};
}  // namespace core_detail

class StreamSubscription {
 public:
  StreamSubscription() = default;
  StreamSubscription(std::weak_ptr<core_detail::StreamCore> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}
  StreamSubscription(StreamSubscription&& other) noexcept
      : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  StreamSubscription& operator=(StreamSubscription&& other) noexcept {
    if (this != &other) {
      cancel();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  StreamSubscription(const StreamSubscription&) = delete;
  StreamSubscription& operator=(const StreamSubscription&) = delete;
  ~StreamSubscription() { cancel(); }

  void cancel() {
    if (auto core = core_.lock()) core->unsubscribe(id_);
    core_.reset();
    id_ = 0;
  }
  // True while events can still reach this subscription.
  bool isActive() const {
    auto core = core_.lock();
    return core && core->isSubscribed(id_);
  }

 private:
  std::weak_ptr<core_detail::StreamCore> core_;
  std::uint64_t id_ = 0;
};

template <class T>
class StreamController;

template <class T>
class Stream {
  struct Core;

 public:
  Stream() = default;  // a stream with no events

  StreamSubscription listen(std::function<void(const T&)> onData,
                            std::function<void()> onDone = {}) const {
    auto core = core_.lock();
    if (!core) return {};
    if (core->closed) {
      if (onDone) core_detail::runGuarded(onDone, "stream onDone");
      return {};
    }
    std::uint64_t id = core->nextId++;
    core->subscribers.emplace(
        id, std::make_shared<Subscriber>(Subscriber{std::move(onData), std::move(onDone)}));
    return StreamSubscription(core, id);
  }

 private:
  friend class StreamController<T>;
  struct Subscriber {
    std::function<void(const T&)> onData;
    std::function<void()> onDone;
  };
  struct Core : core_detail::StreamCore {
    std::map<std::uint64_t, std::shared_ptr<Subscriber>> subscribers;
    std::uint64_t nextId = 1;
    bool closed = false;
    bool delivering = false;
    std::deque<T> queued;

    void unsubscribe(std::uint64_t id) override { subscribers.erase(id); }
    bool isSubscribed(std::uint64_t id) const override { return subscribers.contains(id); }
  };
  explicit Stream(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  std::weak_ptr<Core> core_;
};

template <class T>
class StreamController {
  using Core = typename Stream<T>::Core;

 public:
  StreamController() : core_(std::make_shared<Core>()) {}
  StreamController(const StreamController&) = delete;
  StreamController& operator=(const StreamController&) = delete;

  Stream<T> stream() const { return Stream<T>(core_); }

  void add(const T& event) {
    sequence_.check("StreamController::add");
    if (core_->closed) return;
    core_->queued.push_back(event);
    if (core_->delivering) return;  // the outer add() delivers it next
    deliverQueued();
  }

  void close() {
    sequence_.check("StreamController::close");
    if (core_->closed) return;
    core_->closed = true;
    auto core = core_;  // a subscriber may destroy the controller
    auto subscribers = std::exchange(core->subscribers, {});
    for (auto& [id, subscriber] : subscribers) {
      if (subscriber->onDone) core_detail::runGuarded(subscriber->onDone, "stream onDone");
    }
  }

  bool isClosed() const { return core_->closed; }
  bool hasListener() const { return !core_->subscribers.empty(); }

 private:
  void deliverQueued() {
    auto core = core_;  // a subscriber may destroy the controller
    core->delivering = true;
    while (!core->queued.empty()) {
      T event = std::move(core->queued.front());
      core->queued.pop_front();
      std::vector<std::pair<std::uint64_t, std::shared_ptr<typename Stream<T>::Subscriber>>> round(
          core->subscribers.begin(), core->subscribers.end());
      for (auto& [id, subscriber] : round) {
        if (!core->subscribers.contains(id)) continue;  // cancelled during this round
        core_detail::runGuarded(subscriber->onData, "stream listener", event);
      }
    }
    core->delivering = false;
  }

  std::shared_ptr<Core> core_;
  SequenceChecker sequence_;
};

}  // namespace plannora
