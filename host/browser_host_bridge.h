// BrowserHostBridge: the HostBridge of plannora-host. The App's loop is an io_context run on
// the main thread; published screens go to the ScreenFeed that the page's event streams read;
// input from the web server is posted onto the loop, a turn of its own; channel calls go to handlers
// registered by channel and method; the host's device services (page_device_services.h) are
// handed to the App through platformServices().
//
// Lifetime: created by main before runApp and destroyed after it. run() returns after
// SIGINT/SIGTERM or requestStop(). Threading: deliver() and requestStop() from any thread,
// everything else on the loop thread.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <map>
#include <utility>

#include "host/screen_feed.h"
#include "platform/ui/host_bridge.h"

namespace plannora::host {

class BrowserHostBridge final : public HostBridge {
 public:
  using MethodHandler = std::function<Task<boost::json::value>(boost::json::value args)>;

  BrowserHostBridge(boost::asio::io_context& io, ScreenFeed& feed, HostSettings settings,
                    ui::MediaQueryData screen = {});

  // Hands page input to the App on the loop (any thread).
  void deliver(HostInput input);
  // Makes run() return (any thread).
  void requestStop();
  void setMethodHandler(std::string channel, std::string method, MethodHandler handler);
  // Where main registers the host's device services before the App runs.
  ServiceLocator& services() { return services_; }

  const HostSettings& settings() const override { return settings_; }
  Executor executor() override { return io_.get_executor(); }
  ui::MediaQueryData screen() const override { return screen_; }
  void publishScreen(ScreenUpdate screen) override { feed_.publish(std::move(screen)); }
  void setInputHandler(std::function<void(const HostInput&)> handler) override { input_ = std::move(handler); }
  Task<boost::json::value> invokeMethod(std::string channel, std::string method, boost::json::value args) override;
  int run() override;
  ServiceLocator* platformServices() override { return &services_; }

 private:
  boost::asio::io_context& io_;
  ScreenFeed& feed_;
  HostSettings settings_;
  ui::MediaQueryData screen_;
  std::function<void(const HostInput&)> input_;
  std::map<std::pair<std::string, std::string>, MethodHandler> handlers_;
  ServiceLocator services_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
};

}  // namespace plannora::host
