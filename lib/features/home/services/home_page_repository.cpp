#include "lib/features/home/services/home_page_repository.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"
#include "platform/core/json_stream.h"

namespace plannora {

namespace {

// Whether the body is the JSON document null (blanks around it allowed).
bool isNullDocument(std::string_view body) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!body.empty() && blank(body.front())) body.remove_prefix(1);
  while (!body.empty() && blank(body.back())) body.remove_suffix(1);
  return body == "null";
}

}  // namespace

Result<HomeScreenResponseModel> readHomePageAnswer(const std::string& body) {
  if (body.empty() || isNullDocument(body)) return std::unexpected(emptyAnswer());
  return readJson([&] {
    try {
      return HomeScreenResponseModel::fromText(body);
    } catch (const json::MalformedJson&) {
      // The network layer keeps a body that is not JSON as a JSON text; read it so, to fail alike.
      return HomeScreenResponseModel::fromJson(boost::json::value(body));
    }
  });
}

Task<Result<HomeScreenResponseModel>> HomePageScreenRemoteDataSource::getHomePageData(HomePageApiParams params) {
  QueryParameters query = queryFromJson(params.toJson());
  APIModel endpoint = APIPaths::getHomePage();
  // The day is read from the body's text in one pass (no document tree): it is the app's
  // largest answer, read again on every refresh.
  auto request = wrapper_->onGetText(std::move(endpoint), std::move(query), params.cancelToken);
  CO_TRY_ASSIGN(ApiTextResponse response, co_await std::move(request));
  co_return readHomePageAnswer(response.body);
}

Task<Result<HomeScreenResponseModel>> HomePageRepository::getHomePageData(HomePageApiParams params) {
  return remote_->getHomePageData(std::move(params));
}

}  // namespace plannora
