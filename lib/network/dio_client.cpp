#include "lib/network/dio_client.h"

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace plannora {

DioClient::DioClient(std::shared_ptr<HttpClient> http, BaseOptions options)
    : http_(std::move(http)), options_(std::move(options)) {}

void DioClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
  interceptors_.push_back(std::move(interceptor));
}

std::string DioClient::urlFor(std::string_view path) const {
  std::string base = options_.baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!path.empty() && path.front() != '/') base.push_back('/');
  return base + std::string(path);
}

Task<HttpResult> DioClient::fetch(ApiRequest request) {
  // Not a coroutine itself: the client is taken now, while the caller certainly holds it.
  return run(shared_from_this(), std::move(request));
}

Task<HttpResult> DioClient::run(std::shared_ptr<DioClient> self, ApiRequest request) {
  // The request starts on the loop's next turn, after what the caller does now: a tap that
  // shows a placeholder and asks for its content has its frame drawn first, not after the
  // interceptors and the transfer's set-up of each of its requests.
  const Executor loop = co_await boost::asio::this_coro::executor;
  co_await boost::asio::post(loop, boost::asio::use_awaitable);
  // Copy the list: an interceptor added while this request travels applies to later requests.
  const auto interceptors = self->interceptors_;
  for (const auto& interceptor : interceptors) {
    if (auto answered = co_await interceptor->onRequest(request)) co_return std::move(*answered);
  }

  HttpRequest http{
      .method = request.method,
      .url = self->urlFor(request.path),
      .query = request.query,
      .headers = request.headers,
      .body = request.body,
      .downloadPath = request.downloadPath,
      .connectTimeout = self->options_.connectTimeout,
      .sendTimeout = self->options_.sendTimeout,
      .receiveTimeout = self->options_.receiveTimeout,
      .cancelToken = request.cancelToken,
  };
  HttpResult result = co_await self->http_->send(std::move(http));

  if (result) {
    HttpResponse response = std::move(*result);
    for (const auto& interceptor : interceptors) {
      response = co_await interceptor->onResponse(request, std::move(response));
    }
    co_return response;
  }
  HttpError error = std::move(result.error());
  for (const auto& interceptor : interceptors) {
    HttpResult handled = co_await interceptor->onError(request, std::move(error));
    if (handled) co_return handled;
    error = std::move(handled.error());
  }
  co_return std::unexpected(std::move(error));
}

}  // namespace plannora
