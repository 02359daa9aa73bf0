/*
 * Answers lookups by command number from one constant table that pairs the client's and the
 * server's message. The entries point to protobuf's default instances, which serve as prototypes:
 * a caller makes its own message with New() and must neither change nor delete the shared one.
 */
#include "net/message_catalog.h"

#include <map>

#include "net/proto/advertising.pb.h"
#include "net/proto/common.pb.h"
#include "net/proto/firebase.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"

namespace lumatoy {
namespace {

namespace p = com::proto;
using google::protobuf::Message;

// A null pointer marks a direction in which the command has no message.
struct Pair {
  const Message* client;
  const Message* server;
};

// Built on the first call, and C++ makes that initialisation thread-safe. Being a function-local
// static, it does not depend on the order in which globals of other sources are set up.
const std::map<int32_t, Pair>& Table() {
  static const std::map<int32_t, Pair> table = {
      {1001, {nullptr, &p::Msg_1001_::default_instance()}},
      {1002, {&p::Msg_1002::default_instance(), nullptr}},
      {1003, {&p::Msg_1003::default_instance(), nullptr}},
      {1004, {&p::Msg_1004::default_instance(), &p::Msg_1004_::default_instance()}},
      {2001, {&p::Msg_2001::default_instance(), &p::Msg_2001_::default_instance()}},
      {2002, {nullptr, &p::Msg_2002_::default_instance()}},
      {2003, {nullptr, &p::Msg_2003_::default_instance()}},
      {3001, {nullptr, &p::Msg_3001_::default_instance()}},
      {3002, {&p::Msg_3002::default_instance(), nullptr}},
      {3003, {nullptr, &p::Msg_3003_::default_instance()}},
      {3004, {&p::Msg_3004::default_instance(), &p::Msg_3004_::default_instance()}},
      {4001, {&p::Msg_4001::default_instance(), &p::Msg_4001_::default_instance()}},
      {4002, {&p::Msg_4002::default_instance(), &p::Msg_4002_::default_instance()}},
      {81001, {&p::Msg_81001::default_instance(), &p::Msg_81001_::default_instance()}},
      {81002, {nullptr, &p::Msg_81002_::default_instance()}},
      {81003, {&p::Msg_81003::default_instance(), nullptr}},
      {82001, {&p::Msg_82001::default_instance(), &p::Msg_82001_::default_instance()}},
      {83003, {nullptr, &p::Msg_83003_::default_instance()}},
  };
  return table;
}

}  // namespace

// An unknown command and one without a client message look the same to the caller: 1001 is in the
// table, yet gives nullptr here.
const Message* MessageCatalog::ClientMessage(int32_t cmd) {
  auto it = Table().find(cmd);
  return it == Table().end() ? nullptr : it->second.client;
}

const Message* MessageCatalog::ServerMessage(int32_t cmd) {
  auto it = Table().find(cmd);
  return it == Table().end() ? nullptr : it->second.server;
}

// The map is sorted by key, which is what makes the result ascending.
std::vector<int32_t> MessageCatalog::Commands() {
  std::vector<int32_t> out;
  for (auto& [cmd, pair] : Table()) out.push_back(cmd);
  return out;
}

}  // namespace lumatoy
