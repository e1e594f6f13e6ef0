// OpenConnections: the web server's open connections (ordinary ones and input sockets), counted
// for its cap and closed together when it stops.
//
// The server runs on a loop it does not own (the App's), so the loop outlives it: a connection's
// handler that was already due when the server stopped may run after the server is gone. Each
// connection holds this object (shared), and each of its handlers asks stopped() before it
// touches anything of the server's (its routes, its streams). Closing a socket only makes its
// pending operations end with an error on the loop; nothing closes synchronously under a
// caller.
//
// Lifetime: shared by the server and its connections. Threading: the loop's thread only.
//
//   auto open = std::make_shared<OpenConnections>();
//   OpenConnections::Entry entry = open->add([this] { socket_.close(ignored); });
//   if (open->stopped()) return;   // in a handler: the server may be gone
//   open->closeAll();              // the server stops
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>

namespace plannora::host {

class OpenConnections : public std::enable_shared_from_this<OpenConnections> {
 public:
  // A connection's place in the list while it lives: destroying it takes the connection out.
  class Entry {
   public:
    Entry() = default;
    Entry(Entry&& other) noexcept;
    Entry& operator=(Entry&& other) noexcept;
    ~Entry();

   private:
    friend class OpenConnections;
    Entry(std::shared_ptr<OpenConnections> owner, std::list<std::function<void()>>::iterator at)
        : owner_(std::move(owner)), at_(at) {}
    void release();

    std::shared_ptr<OpenConnections> owner_;
    std::list<std::function<void()>>::iterator at_;
  };

  // Counts a connection until its Entry goes; `close` closes its socket when the server stops.
  Entry add(std::function<void()> close);
  std::size_t size() const { return closers_.size(); }
  bool stopped() const { return stopped_; }
  // Closes every connection's socket; from now on stopped() is true.
  void closeAll();

 private:
  std::list<std::function<void()>> closers_;
  bool stopped_ = false;
};

}  // namespace plannora::host
