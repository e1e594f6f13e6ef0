#pragma once
// SpeechRecognizer: the phone's speech-to-text. initialize() prepares it and says whether it
// can be used here; listen() starts a session that reports the words heard so far (partial
// results) and then the final words; stop() ends the session early. Status texts are
// "listening", "notListening" (the session stopped taking sound) and "done" (it has ended).
//
// HeadlessSpeechRecognizer has no microphone: it is unavailable unless a test makes it
// available, and then the test speaks for the user (hear(), finish(), fail()).
//
// Lifetime: one per process, registered in the service locator at start-up. The callbacks may
// outlive whoever passed them: callers pass callbacks that check their owner is still there.
// Threading: UI loop only.
//
//   bool ok = co_await recognizer->initialize(onStatus, onError);
//   if (ok) recognizer->listen([](const SpeechResult& r) { field.setText(r.words); });
#include <functional>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

struct SpeechResult {
  std::string words;
  bool isFinal = false;
};

class SpeechRecognizer {
 public:
  using StatusCallback = std::function<void(const std::string& status)>;
  using ErrorCallback = std::function<void(const std::string& error)>;
  using ResultCallback = std::function<void(const SpeechResult& result)>;

  virtual ~SpeechRecognizer() = default;
  virtual Task<bool> initialize(StatusCallback onStatus, ErrorCallback onError) = 0;
  virtual void listen(ResultCallback onResult) = 0;
  virtual void stop() = 0;
  virtual bool isListening() const = 0;
};

class HeadlessSpeechRecognizer final : public SpeechRecognizer {
 public:
  Task<bool> initialize(StatusCallback onStatus, ErrorCallback onError) override;
  void listen(ResultCallback onResult) override;
  void stop() override;
  bool isListening() const override { return listening_; }

  // Test controls.
  void setAvailable(bool available) { available_ = available; }
  void hear(const std::string& words);     // a partial result
  // "notListening", the final result (when there are words), then "done". stop() does the
  // same with the words heard so far.
  void finish(const std::string& words);
  void fail(const std::string& error);     // an error ends the session
  // "initialize", "listen", "stop", in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void status(const std::string& s);

  bool available_ = false;
  bool listening_ = false;
  std::string lastWords_;
  StatusCallback onStatus_;
  ErrorCallback onError_;
  ResultCallback onResult_;
  std::vector<std::string> calls_;
};

}  // namespace plannora
