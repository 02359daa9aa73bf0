#pragma once
// The hub that hands received message bodies to the handlers registered for their command, keyed
// by text: "Message" + the command number ("Message2002"); the session also raises "OffLineLogin"
// with no bytes. All calls happen on the main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/sdk_common.h"

namespace lumatoy {

class SocketDispatcher : public SDK::Common::Singleton<SocketDispatcher> {
 public:
  /// The body bytes of a received message, or nullptr when the dispatch carries none.
  using Buffer = const std::vector<uint8_t>*;
  using Handler = Delegate<Buffer>;

  /// The key under which the body of command `cmd` is dispatched.
  static std::string MessageKey(int32_t cmd) { return "Message" + std::to_string(cmd); }

  /// Appends `handler` to the key's list; the same handler added twice is called twice.
  void AddEventListener(const std::string& protoCode, Handler handler);
  /// Removes the first equal handler; a key left empty is dropped; unknown ones are ignored.
  void RemoveEventListener(const std::string& protoCode, const Handler& handler);
  /// Calls the key's handlers in registration order. A handler removed during the walk (by
  /// itself or another) is not called afterwards; one added during the walk waits for the next.
  void Dispatch(const std::string& protoCode, Buffer buffer);
  bool HasListeners(const std::string& protoCode) const { return m_Handlers.count(protoCode) != 0; }

 private:
  struct Entry {
    Handler handler;
    bool removed = false;
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>> m_Handlers;
};

}  // namespace lumatoy
