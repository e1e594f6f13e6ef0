// The headless speech recogniser: unavailable until a test says otherwise, then the session's
// reports in the order a phone gives them.
#include "platform/device/speech_recognizer.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/test_loop.h"

namespace plannora {
namespace speech_recognizer_test {
namespace {

// Status, error and result callbacks all append to one vector, so each comparison checks the order
// across the three channels as well as the texts. The status and error callbacks are passed to
// initialize, which is not repeated between the sessions; only listen is, with the vector cleared
// before the second and third.
TEST(HeadlessSpeechRecognizer, ReportsASessionInOrder) {
  boost::asio::io_context io;
  HeadlessSpeechRecognizer speech;
  std::vector<std::string> seen;
  auto init = [&] {
    return runTask(io, speech.initialize([&](const std::string& s) { seen.push_back("status " + s); },
                                         [&](const std::string& e) { seen.push_back("error " + e); }));
  };
  EXPECT_FALSE(init()) << "no microphone unless a test provides one";
  speech.setAvailable(true);
  ASSERT_TRUE(init());
  auto listen = [&] {
    speech.listen([&](const SpeechResult& r) { seen.push_back((r.isFinal ? "final " : "partial ") + r.words); });
  };

  listen();
  speech.hear("maths");
  speech.finish("maths homework");
  EXPECT_EQ(seen, (std::vector<std::string>{"status listening", "partial maths", "status notListening",
                                            "final maths homework", "status done"}));
  seen.clear();
  listen();
  speech.hear("lab");
  speech.stop();
  EXPECT_EQ(seen, (std::vector<std::string>{"status listening", "partial lab", "status notListening", "final lab",
                                            "status done"}))
      << "stopping early makes the words heard so far final";
  seen.clear();
  listen();
  // A failed session ends differently from a finished one: the error is its last report, with no
  // notListening, final or done after it. The recogniser must still have left its listening state.
  speech.fail("no-speech");
  EXPECT_EQ(seen, (std::vector<std::string>{"status listening", "error no-speech"}));
  EXPECT_FALSE(speech.isListening());
}

}  // namespace
}  // namespace speech_recognizer_test
}  // namespace plannora
