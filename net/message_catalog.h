#pragma once
// Which message of the schema travels with each command number, in each direction. Tools and
// logs use it to read a body they did not expect; it also keeps every generated message type
// linked into programs that only look types up by command.

#include <google/protobuf/message.h>

#include <cstdint>
#include <vector>

namespace lumatoy {

class MessageCatalog {
 public:
  /// The client's message of `cmd` (Msg_N), or nullptr when the schema has none.
  static const google::protobuf::Message* ClientMessage(int32_t cmd);
  /// The server's message of `cmd` (Msg_N_), or nullptr when the schema has none.
  static const google::protobuf::Message* ServerMessage(int32_t cmd);
  /// Every command number that has a message in either direction, ascending.
  static std::vector<int32_t> Commands();
};

}  // namespace lumatoy
