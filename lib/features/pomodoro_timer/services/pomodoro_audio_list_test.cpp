// The timer's sound list read from the App's own bundle, as start-up wires it: the packaged
// answer of "/getAudioList" names the sounds, and each sound it names is packaged too.
#include "lib/features/pomodoro_timer/services/pomodoro_audio_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/network/dio_error_handler.h"
#include "lib/network/network_info.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace pomodoro_audio_list_test {
namespace {

TEST(PomodoroAudioList, ThePackagedListNamesThePackagedSounds) {
  boost::asio::io_context io;
  auto clock = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting scoped(clock);
  auto monitor = std::make_shared<ConnectivityMonitor>();
  // A mocked answer never reaches the network: no client, and the phone may be offline.
  monitor->setOnline(false);
  auto wrapper = std::make_shared<DioWrapperImpl>(nullptr, std::make_shared<DioErrorHandlerImpl>(),
                                                  std::make_shared<NetworkInfoImpl>(io.get_executor(), monitor), nullptr,
                                                  WrapperFolders{.assets = PLANNORA_BUNDLE_DIR});
  GetAudioListUseCase useCase(
      std::make_shared<PomodoroCounterRepoImpl>(std::make_shared<PomodoroCounterRemoteDataSourceImpl>(wrapper)));

  std::optional<Result<AudioData>> result;
  spawn(io.get_executor(), useCase.call(NoParams{}), [&](std::exception_ptr e, Result<AudioData> r) {
    EXPECT_FALSE(e);
    result = std::move(r);
  });
  clock->advance(std::chrono::seconds(3));
  ASSERT_TRUE(result);
  ASSERT_TRUE(*result) << result->error().message();
  const auto& sounds = (*result)->audioList;
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds.front().title, "Rain");
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.title);
    EXPECT_FALSE(sound.title.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(PLANNORA_BUNDLE_DIR) / sound.audio_url))
        << sound.audio_url;
  }
}

}  // namespace
}  // namespace pomodoro_audio_list_test
}  // namespace plannora
