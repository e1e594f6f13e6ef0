#pragma once
// The timer's sound list: GET "/getAudioList", which the HTTP wrapper answers from the packaged
// file "assets/mock_json/getAudioList.json" ({"audio_list": [{"title", "audio_url",
// "cover_image"}]}; a missing list is empty, a missing text is ""). A response without a body
// is a ServerFailure "Something went wrong".
//
// Lifetime: owned by the timer screen's scope. Threading: the loop.
#include <memory>

#include "lib/features/pomodoro_timer/pomodoro_counter_screen_state.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

struct AudioData {
  std::vector<AudioList> audioList;
  static AudioData fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const AudioData&) const = default;
};

class PomodoroCounterRemoteDataSourceImpl {
 public:
  explicit PomodoroCounterRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> dio) : dio_(std::move(dio)) {}
  // Throws the wrapper's failure, or ServerFailure when the answer has no body.
  Task<AudioData> getAudioList();

 private:
  std::shared_ptr<IDioWrapper> dio_;
};

class PomodoroCounterRepoImpl {
 public:
  explicit PomodoroCounterRepoImpl(std::shared_ptr<PomodoroCounterRemoteDataSourceImpl> remote)
      : remote_(std::move(remote)) {}
  Task<Result<AudioData>> getAudioList();

 private:
  std::shared_ptr<PomodoroCounterRemoteDataSourceImpl> remote_;
};

class GetAudioListUseCase final : public IUseCase<AudioData, NoParams> {
 public:
  explicit GetAudioListUseCase(std::shared_ptr<PomodoroCounterRepoImpl> repo) : repo_(std::move(repo)) {}
  Task<Result<AudioData>> call(NoParams) override { co_return co_await repo_->getAudioList(); }

 private:
  std::shared_ptr<PomodoroCounterRepoImpl> repo_;
};

}  // namespace plannora
