#pragma once
// JsonLinesFile: an append-only file of JSON objects, one a line, in the data directory. The
// host's stand-ins for outside SDKs write what they were handed into such files, so a person
// (and a test) can read exactly what left the device.
//
// Lifetime: a plain value naming the file. Threading: the loop (one writer per file).
//
// Example:
//   JsonLinesFile log(dataDir / "session_recording.jsonl");
//   log.append({{"screen", "home-screen"}});
#include <filesystem>
#include <vector>

#include <boost/json/object.hpp>

namespace plannora {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}
  // Appends one line; a file that cannot be written loses the line (the SDKs never fail the app).
  void append(const boost::json::object& line) const;
  // Every line that reads as a JSON object, oldest first; the last `limit` ones when given.
  std::vector<boost::json::object> readAll(std::size_t limit = 0) const;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace plannora
