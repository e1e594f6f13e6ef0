/*
 * Appends text and file parts to the form in call order; each method returns the form so calls
 * chain.
 */
#include "platform/device/multipart_form.h"

#include <utility>

namespace plannora {

MultipartForm& MultipartForm::addText(std::string field, std::string value) {
  parts_.emplace_back(MultipartTextPart{std::move(field), std::move(value)});
  return *this;
}

MultipartForm& MultipartForm::addFile(MultipartFilePart part) {
  parts_.emplace_back(std::move(part));
  return *this;
}

}  // namespace plannora
