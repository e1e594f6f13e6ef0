#pragma once
// Starts the real plannora-backend on a free loopback port with --test-hooks and a fresh
// database, and offers small JSON request helpers. The process ends with the fixture.
#include <boost/json.hpp>
#include <httplib.h>

#include <memory>
#include <string>

namespace plannora::testing {

struct JsonReply {
  int status = 0;
  boost::json::value body;
  const boost::json::value& data() const { return body.as_object().at("data"); }
  std::string message() const { return std::string(body.as_object().at("message").as_string()); }
};

// What a plannora-backend run that ends by itself printed, and its exit status.
struct FinishedRun {
  int exitStatus = -1;
  std::string output;  // standard output and error together
};

// One plain TCP connection to the server, for requests no HTTP client would send: headers
// without their body, bytes trickled slowly, connections left idle.
class RawConnection {
 public:
  // `from` picks the client's own loopback address (127.0.0.2, ...): another machine, as far
  // as limits per address go.
  explicit RawConnection(int port, const char* from = nullptr);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  bool send(const std::string& bytes);
  // Everything the server sends until it closes the connection or `waitMs` pass; sets
  // `closed` when the server closed it.
  std::string readUntilClosed(int waitMs, bool* closed = nullptr);

 private:
  int fd_ = -1;
};

// The status of the first answer in raw bytes (what RawConnection reads), or 0.
int statusOf(const std::string& answer);

class BackendProcess {
 public:
  // Runs plannora-backend with the arguments to its end (for runs that must not start).
  static FinishedRun runToEnd(const std::string& args);

  explicit BackendProcess(const std::string& extraArgs = "");
  ~BackendProcess();
  int port() const { return port_; }
  // Sends the signal and waits for the process; answers its exit status (-1 if it died by a signal).
  int stop(int signal);
  std::string dbPath() const { return dir_ + "/test.db"; }
  // What the server printed before it was ready (the demo seed's credentials, for one).
  const std::string& startupOutput() const { return startupOutput_; }
  std::unique_ptr<httplib::Client> client() const;

  JsonReply call(const std::string& method, const std::string& path, const std::string& body = "",
                 const std::string& token = "", const std::string& zone = "") const;
  JsonReply send(const std::string& method, const std::string& path, const boost::json::value& body,
                 const std::string& token = "", const std::string& zone = "") const {
    return call(method, path, boost::json::serialize(body), token, zone);
  }
  // Signs up, verifies through the outbox and returns {access, refresh}.
  std::pair<std::string, std::string> signUp(const std::string& email, const std::string& password = "secret12",
                                             const std::string& role = "USER") const;
  void setClock(const std::string& iso) const;
  // The server's resident set size now.
  long residentKiB() const;

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string dir_;
  std::string startupOutput_;
};

}  // namespace plannora::testing
