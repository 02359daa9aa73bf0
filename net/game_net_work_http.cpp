#include "net/game_net_work_http.h"

namespace lumatoy {

// Nothing is sent until the event-log client exists.
void GameNetWorkHttp::SendEventLevels(int32_t id, int32_t type, int32_t count) {
  if (s_LevelsObserver) s_LevelsObserver(id, type, count);
}

void GameNetWorkHttp::SendEventADRecord(int32_t, int32_t) {}

void GameNetWorkHttp::SendEventPointRecord(int32_t) {}

}  // namespace lumatoy
