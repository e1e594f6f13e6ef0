#include "platform/core/sequence_checker.h"

#include <thread>

#include <gtest/gtest.h>

namespace plannora {
namespace sequence_checker_test {
namespace {

#ifndef NDEBUG

TEST(SequenceCheckerDeathTest, ACallFromAnotherThreadAbortsWithHowToFixIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SequenceChecker checker;
        checker.check("Registry::add");  // binds to this thread
        std::thread other([&] { checker.check("Registry::add"); });
        other.join();
      },
      "Registry::add called off its thread.*boost::asio::post");
}

TEST(SequenceChecker, TheBoundThreadMayCallAgainAndAFreshCheckerBindsOnFirstUse) {
  SequenceChecker checker;
  checker.check("a");
  checker.check("b");

  // Constructed here, first used on a worker: the worker owns it from then on.
  SequenceChecker handedOver;
  std::thread worker([&] {
    handedOver.check("first");
    handedOver.check("second");
  });
  worker.join();
  handedOver.detach();
  handedOver.check("after detach");  // binds to this thread again
  SUCCEED();
}

#endif

}  // namespace
}  // namespace sequence_checker_test
}  // namespace plannora
