/*
 * Simulates a speech session driven by the test. listen() starts it, hear() reports partial words,
 * and finish(), stop() or fail() ends it; outside a session these do nothing but log a stop().
 */
#include "platform/device/speech_recognizer.h"

namespace plannora {

Task<bool> HeadlessSpeechRecognizer::initialize(StatusCallback onStatus, ErrorCallback onError) {
  calls_.push_back("initialize");
  onStatus_ = std::move(onStatus);
  onError_ = std::move(onError);
  co_return available_;
}

void HeadlessSpeechRecognizer::listen(ResultCallback onResult) {
  calls_.push_back("listen");
  if (!available_) return;
  onResult_ = std::move(onResult);
  lastWords_.clear();
  listening_ = true;
  status("listening");
}

void HeadlessSpeechRecognizer::stop() {
  calls_.push_back("stop");
  if (!listening_) return;
  // Stopped early: the words heard so far become the final ones, as a phone's recogniser does.
  const std::string heard = lastWords_;
  // Passes a copy, because finish() clears lastWords_ before it uses its argument.
  finish(heard);
}

void HeadlessSpeechRecognizer::hear(const std::string& words) {
  if (!listening_) return;
  lastWords_ = words;
  // Calling a local copy keeps the function alive even if the callback starts a new session and
  // replaces onResult_.
  if (auto result = onResult_) result(SpeechResult{.words = words, .isFinal = false});
}

void HeadlessSpeechRecognizer::finish(const std::string& words) {
  if (!listening_) return;
  // Cleared before the callbacks run, so a stop() made from inside one returns early.
  listening_ = false;
  lastWords_.clear();
  status("notListening");
  if (!words.empty())
    if (auto result = onResult_) result(SpeechResult{.words = words, .isFinal = true});
  status("done");
}

void HeadlessSpeechRecognizer::fail(const std::string& error) {
  if (!listening_) return;
  listening_ = false;
  if (auto onError = onError_) onError(error);
}

void HeadlessSpeechRecognizer::status(const std::string& s) {
  if (auto onStatus = onStatus_) onStatus(s);
}

}  // namespace plannora
