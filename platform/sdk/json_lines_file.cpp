/*
 * Writes JSON objects to a text file, one a line, and reads them back, opening the file anew on
 * each call so that nothing stays buffered between calls.
 */
#include "platform/sdk/json_lines_file.h"

#include <fstream>
#include <string>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace plannora {

void JsonLinesFile::append(const boost::json::object& line) const {
  std::ofstream out(file_, std::ios::app);
  out << boost::json::serialize(line) << '\n';
}

std::vector<boost::json::object> JsonLinesFile::readAll(std::size_t limit) const {
  std::vector<boost::json::object> lines;
  std::ifstream in(file_);
  std::string text;
  while (std::getline(in, text)) {
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(text, ec);
    // A line cut short or holding another JSON kind is skipped, and reading goes on.
    if (!ec && value.is_object()) lines.push_back(std::move(value.as_object()));
  }
  // A limit of 0 keeps everything; with 5 lines and a limit of 2, the first 3 go.
  if (limit && lines.size() > limit) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(limit));
  return lines;
}

}  // namespace plannora
