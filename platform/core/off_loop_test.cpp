#include "platform/core/off_loop.h"

#include <stdexcept>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace off_loop_test {
namespace {

TEST(OffLoop, RunsTheWorkOnThePoolAndResumesOnTheLoop) {
  boost::asio::io_context io;
  boost::asio::thread_pool pool(1);
  const auto loopThread = std::this_thread::get_id();
  std::thread::id workThread;
  auto task = [&]() -> Task<std::string> {
    auto convert = [&workThread] {
      workThread = std::this_thread::get_id();
      return std::string("converted");
    };
    std::string answer = co_await offLoop(pool, convert);
    EXPECT_EQ(std::this_thread::get_id(), loopThread);
    co_return answer;
  };
  EXPECT_EQ(runTask(io, task()), "converted");
  EXPECT_NE(workThread, loopThread);
}

TEST(OffLoop, WhatTheWorkThrowsIsThrownOnTheLoop) {
  boost::asio::io_context io;
  boost::asio::thread_pool pool(1);
  auto task = [&]() -> Task<int> {
    auto convert = []() -> int { throw std::runtime_error("bad picture"); };
    co_return co_await offLoop(pool, convert);
  };
  EXPECT_THROW(runTask(io, task()), std::runtime_error);
}

// The loop may end as soon as the task is back on it: the worker must not reach it afterwards
// (under AddressSanitizer a late touch of the ended loop fails this test).
TEST(OffLoop, TheLoopCanEndRightAfterTheResultArrives) {
  boost::asio::thread_pool pool(1);
  for (int i = 0; i < 200; ++i) {
    auto io = std::make_unique<boost::asio::io_context>();
    EXPECT_EQ(runTask(*io, offLoop(pool, [i] { return i; })), i);
    io.reset();
  }
  pool.join();
}

}  // namespace
}  // namespace off_loop_test
}  // namespace plannora
