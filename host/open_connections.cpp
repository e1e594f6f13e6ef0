#include "host/open_connections.h"

namespace plannora::host {

OpenConnections::Entry::Entry(Entry&& other) noexcept : owner_(std::move(other.owner_)), at_(other.at_) {}

OpenConnections::Entry& OpenConnections::Entry::operator=(Entry&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::move(other.owner_);
    at_ = other.at_;
  }
  return *this;
}

OpenConnections::Entry::~Entry() { release(); }

void OpenConnections::Entry::release() {
  if (owner_) owner_->closers_.erase(at_);
  owner_.reset();
}

OpenConnections::Entry OpenConnections::add(std::function<void()> close) {
  closers_.push_back(std::move(close));
  return Entry(shared_from_this(), std::prev(closers_.end()));
}

void OpenConnections::closeAll() {
  stopped_ = true;
  // A closer only closes a socket: no connection is destroyed (and no entry erased) meanwhile.
  for (const auto& close : closers_) close();
}

}  // namespace plannora::host
