#pragma once
// ChannelInvoker: a call on a named platform channel of the host ("com.plannora.meta_ads",
// "activate", JSON arguments) answered with JSON. The App hands in the host bridge's
// invokeMethod; tests hand in a recorder. Throws what the host's handler reports.
#include <functional>
#include <string>

#include <boost/json/value.hpp>

#include "platform/core/task.h"

namespace plannora {

using ChannelInvoker = std::function<Task<boost::json::value>(std::string channel, std::string method,
                                                              boost::json::value arguments)>;

}  // namespace plannora
