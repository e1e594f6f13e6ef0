/*
 * Sends and receives short messages over UNIX datagram sockets whose files stand for the port
 * names. Opening a port checks the name and path, removes an old socket file, binds, notes the new
 * file's identity and starts receiving, in that order. The receive loop keeps State alive through
 * a shared pointer, so it runs until the port is closed.
 */
#include "platform/device/named_port.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include <boost/asio/local/datagram_protocol.hpp>

#include "platform/device/data_dir.h"

namespace plannora {

namespace {

// Both the sender's cap and the receiver's buffer size: of a 5000-byte message the first 4096
// bytes are sent.
constexpr std::size_t kMaxMessage = 4096;

bool fillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  const std::string text = path.string();
  // The terminating zero must fit too, so a path exactly as long as sun_path is refused.
  if (text.size() >= sizeof(address.sun_path)) return false;
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

// The socket file's identity, so a closing port does not unlink a newer port's file.
std::pair<dev_t, ino_t> identity(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {0, 0};
  return {info.st_dev, info.st_ino};
}

}  // namespace

std::filesystem::path namedPortPath(const std::filesystem::path& dataDir, std::string_view name) {
  return dataDir / "ports" / std::string(name);
}

bool sendToPort(const std::filesystem::path& dataDir, std::string_view name, std::string_view message) {
  sockaddr_un address{};
  if (!fillAddress(namedPortPath(dataDir, name), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // MSG_DONTWAIT makes a full receiver queue a failure instead of a wait. An empty message sends 0
  // bytes and still counts as sent.
  const auto sent = ::sendto(fd, message.data(), std::min(message.size(), kMaxMessage), MSG_DONTWAIT | MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  ::close(fd);
  return sent >= 0;
}

bool removePortNameMapping(const std::filesystem::path& dataDir, std::string_view name) {
  std::error_code ec;
  return std::filesystem::remove(namedPortPath(dataDir, name), ec);
}

struct ReceivePort::State : std::enable_shared_from_this<ReceivePort::State> {
  boost::asio::local::datagram_protocol::socket socket;
  std::filesystem::path path;
  std::pair<dev_t, ino_t> fileId{0, 0};
  Handler handler;
  std::array<char, kMaxMessage> buffer{};
  bool closed = false;

  State(Executor ex, Handler h) : socket(ex), handler(std::move(h)) {}

  void receive() {
    socket.async_receive(boost::asio::buffer(buffer), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
      // A completion queued before close() may still arrive without an error, so closed is checked
      // as well. Other errors skip the handler and receiving goes on.
      if (self->closed || ec == boost::asio::error::operation_aborted) return;
      if (!ec && self->handler) self->handler(std::string(self->buffer.data(), n));
      if (!self->closed) self->receive();
    });
  }

  void close() {
    if (closed) return;
    closed = true;
    boost::system::error_code ignored;
    socket.close(ignored);
    // If a second port took the name, its file has another inode, so the first port's close()
    // leaves it in place. Inode 0 means no file was recorded.
    if (fileId.second != 0 && identity(path) == fileId) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
    handler = nullptr;
  }
};

StoreResult<std::unique_ptr<ReceivePort>> ReceivePort::open(const std::filesystem::path& dataDir, std::string name,
                                                            Executor executor, Handler handler) {
  // A slash or a dot name would lead out of the ports folder.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return std::unexpected(StoreError{StoreError::Kind::InvalidArgument, "a port name is a plain file name"});
  if (auto made = DataDir::createDirectories(dataDir / "ports"); !made) return std::unexpected(made.error());
  auto state = std::make_shared<State>(executor, std::move(handler));
  state->path = namedPortPath(dataDir, name);
  sockaddr_un address{};
  if (!fillAddress(state->path, address))
    return std::unexpected(StoreError{StoreError::Kind::InvalidArgument, "the port's path is too long"});
  // bind() fails when the file exists, even one left by a process that died.
  removePortNameMapping(dataDir, name);
  boost::system::error_code ec;
  state->socket.open(boost::asio::local::datagram_protocol(), ec);
  if (!ec) state->socket.bind(boost::asio::local::datagram_protocol::endpoint(state->path.string()), ec);
  if (ec) return std::unexpected(StoreError{StoreError::Kind::Io, "cannot open port " + name + ": " + ec.message()});
  // The bind creates the file, so its identity can be read no earlier.
  state->fileId = identity(state->path);
  state->receive();
  return std::unique_ptr<ReceivePort>(new ReceivePort(std::move(state)));
}

// Releasing state_ alone would not stop the port: the waiting receive holds its own reference.
ReceivePort::~ReceivePort() { close(); }

void ReceivePort::close() { state_->close(); }

}  // namespace plannora
