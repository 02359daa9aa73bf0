/*
 * Keeps a record for each advertisement made and lets a test play the network's part. The game
 * holds a Handle that changes the record, while the test finds the same record through All or Live
 * and fires its callbacks.
 */
#include "support/scripted_ad_network.h"

#include <thread>

namespace lumatoy::test {

std::unique_ptr<engine::AdObject> ScriptedAdNetwork::Make(Kind kind, const std::string& unitId,
                                                          engine::AdEvents events,
                                                          engine::BannerPlacement placement) {
  // The list and the handle share the record, so a test can still inspect an advertisement after
  // the game has released its handle.
  auto ad = std::make_shared<Ad>(Ad{kind, unitId, std::move(events), placement});
  m_Ads.push_back(ad);
  return std::make_unique<Handle>(ad);
}

std::vector<std::shared_ptr<ScriptedAdNetwork::Ad>> ScriptedAdNetwork::All(Kind kind) const {
  std::vector<std::shared_ptr<Ad>> out;
  for (const auto& ad : m_Ads)
    if (ad->kind == kind) out.push_back(ad);
  return out;
}

std::shared_ptr<ScriptedAdNetwork::Ad> ScriptedAdNetwork::Live(Kind kind, size_t index) const {
  // The index is counted down only on live records of the right kind, because the earlier
  // conditions short-circuit. Index 1 thus skips one live match.
  for (const auto& ad : m_Ads)
    if (ad->kind == kind && !ad->destroyed && index-- == 0) return ad;
  return nullptr;
}

size_t ScriptedAdNetwork::LiveCount(Kind kind) const {
  size_t count = 0;
  for (const auto& ad : m_Ads) count += ad->kind == kind && !ad->destroyed;
  return count;
}

void ScriptedAdNetwork::Loaded(Ad& ad) {
  // The state changes before the callback, so a handler that asks IsLoaded sees the new value.
  ad.loaded = true;
  if (ad.events.loaded) ad.events.loaded();
}

void ScriptedAdNetwork::FailLoad(Ad& ad, const std::string& error) {
  ad.loaded = false;
  if (ad.events.failedToLoad) ad.events.failedToLoad(error);
}

void ScriptedAdNetwork::Watch(Ad& ad, bool earn) {
  ad.loaded = false;
  if (ad.events.opening) ad.events.opening();
  if (earn && ad.events.earnedReward) ad.events.earnedReward();
  ad.visible = false;
  if (ad.events.closed) ad.events.closed();
}

void ScriptedAdNetwork::FailShow(Ad& ad, const std::string& error) {
  ad.loaded = false;
  if (ad.events.failedToShow) ad.events.failedToShow(error);
}

void ScriptedAdNetwork::FromOtherThread(const std::function<void()>& report) {
  std::thread thread(report);
  // Joining at once means the report has finished on return and the calling thread never runs
  // alongside it.
  thread.join();
}

}  // namespace lumatoy::test
