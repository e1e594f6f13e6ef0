/*
 * Holds the copied text in memory and keeps a record of each write.
 */
#include "platform/device/clipboard.h"

namespace plannora {

Task<void> HeadlessClipboard::setText(std::string text) {
  // Copied into the record first, because the next line moves the text away.
  writes_.push_back(text);
  text_ = std::move(text);
  co_return;
}

Task<std::optional<std::string>> HeadlessClipboard::getText() { co_return text_; }

}  // namespace plannora
