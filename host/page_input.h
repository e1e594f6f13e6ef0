// The page's input messages (POST /input, JSON) read into HostInput values:
//   {"type":"tap","id":"n12","fx":0.5,"fy":0.5}     {"type":"tap","x":10,"y":20}
//   {"type":"text","id":"n7","text":"Essay"}        {"type":"focus","id":"n7"}
//   {"type":"action","id":"n7","action":"done"}     {"type":"scroll","id":"n3","x":0,"y":120}
//   {"type":"lifecycle","state":"paused"|"resumed"}   {"type":"route","location":"/calendar-screen"}
//   {"type":"pointer","phase":"down"|"move"|"up"|"cancel","pointer":1,"id":"n12","fx":0.5,"fy":0.5}
// Input naming an element may also say where on the screen it happened ("x" and "y", screen
// coordinates), for when a rebuild has replaced the element by the time it arrives.
// Anything else (bad JSON, unknown type, wrong kinds, absurd numbers) is refused with a reason.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/ui/host_bridge.h"

namespace plannora::host {

struct PageInputError {
  std::string message;
};

std::variant<HostInput, PageInputError> parsePageInput(std::string_view body);

}  // namespace plannora::host
