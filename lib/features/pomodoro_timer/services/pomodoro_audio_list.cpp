/*
 * Fetches the timer's sounds and decodes them into AudioData. The data source and fromJson report
 * trouble by throwing, and the repository is where those exceptions become the error side of a
 * Result, so the use case above it needs no try block.
 */
#include "lib/features/pomodoro_timer/services/pomodoro_audio_list.h"

#include "lib/model/core/json_fields.h"
#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/json.h"

namespace plannora {

AudioData AudioData::fromJson(const boost::json::value& json) {
  AudioData out;
  if (const auto* list = json::optList(json::asObject(json), "audio_list")) {
    for (const auto& item : *list) {
      const auto& o = json::asObject(item);
      out.audioList.push_back({model::text(o, "title"), model::text(o, "audio_url"), model::text(o, "cover_image")});
    }
  }
  return out;
}

Task<AudioData> PomodoroCounterRemoteDataSourceImpl::getAudioList() {
  auto response = co_await dio_->onGet(APIPaths::getAudioList());
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) throw body.error();
  co_return AudioData::fromJson(**body);
}

Task<Result<AudioData>> PomodoroCounterRepoImpl::getAudioList() {
  try {
    co_return co_await remote_->getAudioList();
  } catch (const Failure& failure) {
    // Handled ahead of the general case so that a Failure passes on unchanged instead of being
    // rebuilt from its text.
    co_return std::unexpected(failure);
  } catch (const std::exception& e) {
    co_return std::unexpected(ServerFailure(e.what()));
  }
}

}  // namespace plannora
