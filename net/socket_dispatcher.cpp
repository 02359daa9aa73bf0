/*
 * Keeps a list of handlers per text key and calls them in order, tolerating changes to the lists
 * during a dispatch.
 */
#include "net/socket_dispatcher.h"

#include <algorithm>
#include <utility>

namespace lumatoy {

// Entries are shared so that a snapshot held by a running Dispatch sees the removed flag set
// later.
void SocketDispatcher::AddEventListener(const std::string& protoCode, Handler handler) {
  m_Handlers[protoCode].push_back(std::make_shared<Entry>(Entry{std::move(handler)}));
}

void SocketDispatcher::RemoveEventListener(const std::string& protoCode, const Handler& handler) {
  auto it = m_Handlers.find(protoCode);
  if (it == m_Handlers.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->handler == handler; });
  if (found == list.end()) return;
  (*found)->removed = true;
  list.erase(found);
  if (list.empty()) m_Handlers.erase(it);
}

void SocketDispatcher::Dispatch(const std::string& protoCode, Buffer buffer) {
  auto it = m_Handlers.find(protoCode);
  if (it == m_Handlers.end()) return;
  // A snapshot keeps the walk stable while handlers add or remove registrations.
  std::vector<std::shared_ptr<Entry>> snapshot = it->second;
  // The flag is read just before each call, so a handler removed by an earlier one is skipped.
  for (const auto& entry : snapshot)
    if (!entry->removed) entry->handler(buffer);
}

}  // namespace lumatoy
