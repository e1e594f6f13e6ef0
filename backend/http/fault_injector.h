#pragma once
// FaultInjector: faults armed by the test hook for the next N requests whose path starts with
// a prefix (and, when given, of one method): a status, a delay, a malformed body or a dropped connection.
// Threading: safe from any server thread.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plannora {

struct Fault {
  std::string pathPrefix;
  std::string method;  // empty: any
  int count = 1;
  int status = 0;        // 0: no status fault
  int delayMs = 0;
  bool malformed = false;
  bool drop = false;
};

class FaultInjector {
 public:
  void arm(Fault fault);
  void clear();
  // Takes one use of the first fault matching the request.
  std::optional<Fault> take(const std::string& method, const std::string& path);

 private:
  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace plannora
