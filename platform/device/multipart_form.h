#pragma once
// MultipartForm: the description of a multipart/form-data body — text fields and file parts.
//
// What: a list of parts in send order. A file part carries its bytes, or the path of a file
// that is opened and read each time the form is sent. The form is only a description: every
// send builds the wire body anew from it, so the same request can be sent again (a retry after
// a token refresh sends the same fields and re-reads the same files).
// Lifetime: a plain value; copy freely. A file named by path must exist when the form is sent.
// Threading: no shared state.
//
//   MultipartForm form;
//   form.addFile({.field = "file", .fileName = "a.png", .contentType = "image/png",
//                 .source = std::filesystem::path("/tmp/a.png")});
//   form.addText("uploadingFor", "user_image");
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace plannora {

struct MultipartTextPart {
  std::string field;
  std::string value;
  bool operator==(const MultipartTextPart&) const = default;
};

struct MultipartFilePart {
  std::string field;
  std::string fileName;
  std::string contentType = "application/octet-stream";
  // The file's bytes, or the path of the file to read when the form is sent.
  std::variant<std::string, std::filesystem::path> source;
  bool operator==(const MultipartFilePart&) const = default;
};

class MultipartForm {
 public:
  using Part = std::variant<MultipartTextPart, MultipartFilePart>;

  MultipartForm& addText(std::string field, std::string value);
  MultipartForm& addFile(MultipartFilePart part);

  const std::vector<Part>& parts() const { return parts_; }
  bool operator==(const MultipartForm&) const = default;

 private:
  std::vector<Part> parts_;
};

}  // namespace plannora
