/*
 * Checks how the pool manager hands out, hides, reuses and forgets instances of a template. Get()
 * asks for a bullet built from a bundle, and HideObject puts it under a hidden parent, from where
 * a later Get() takes it again. The bullet's component counts the pool's calls into it, and weak
 * references show whether an instance was really destroyed.
 */
#include "startup/asset_pool_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "startup/i_pool.h"
#include "startup/support/content_fixture.h"

namespace lumatoy {
namespace {

class PooledBullet : public engine::Component, public IPool {
  LUMATOY_COMPONENT(PooledBullet)
 public:
  // Called by the pool on a handout, whether the instance is new or reused, so a first Get()
  // leaves this at 1.
  void BeforeGetObject() override { ++gets; }
  void BeforeHideObject() override { ++hides; }
  int gets = 0, hides = 0;
};

class AssetPoolMgrTest : public test::ContentFixture {
 protected:
  AssetPoolMgrTest() {
    // The template names the component by its type string, so the type has to be registered before
    // the first Get() instantiates it.
    registry().Register<PooledBullet>();
    WriteFile(contentDir(), "DownLoad/AssetBundles/Prefabs/Other/bullet.bytes",
              TemplateBundle("bullet",
                             {{"name", "bullet"}, {"components", {{{"type", "PooledBullet"}}}}}));
  }
  AssetPoolMgr& pools() { return *AssetPoolMgr::Instance(); }
  engine::GameObject* Get() { return pools().GetObjectInPool("Prefabs/Other/", "bullet"); }
};

TEST_F(AssetPoolMgrTest, HandsOutShownInstancesAndReusesHiddenOnes) {
  engine::GameObject* first = Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->parent(), pools().m_PoolParent.Get());
  EXPECT_EQ(first->name(), "bullet");
  EXPECT_EQ(first->GetComponent<PooledBullet>()->gets, 1);

  engine::GameObject* second = Get();
  EXPECT_NE(second, first) << "an instance in use is not handed out twice";

  pools().HideObject(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), pools().m_PoolHideParent.Get());
  EXPECT_EQ(first->GetComponent<PooledBullet>()->hides, 1);
  // The hidden instance is preferred to creating a third one, and its count of gets rises to 2.
  EXPECT_EQ(Get(), first);
  EXPECT_EQ(first->GetComponent<PooledBullet>()->gets, 2);
  EXPECT_TRUE(engine().IsDontDestroyOnLoad(pools().m_PoolParent.Get()));
}

TEST_F(AssetPoolMgrTest, AFullPoolDropsItsOldestInstance) {
  engine::Ref<engine::GameObject> oldest = Get();
  // Starts at 1 because `oldest` is already in the pool. Together they make 32, the pool's
  // capacity, so the next Get() is the one that overflows it.
  for (int i = 1; i < 32; ++i) Get();
  AssetPool& pool = *pools().poolDict.at("bullet");
  EXPECT_EQ(pool.PrefabList.size(), 32u);
  engine::GameObject* extra = Get();
  EXPECT_EQ(pool.PrefabList.size(), 32u);
  EXPECT_EQ(pool.PrefabList.back().Get(), extra);
  // The oldest instance is dropped although it was never hidden, so holders of a pooled object
  // must expect it to disappear.
  EXPECT_FALSE(pool.Contains(oldest.Get()));
  engine().Frame(0.02f);
  EXPECT_FALSE(oldest) << "the dropped instance is destroyed";
}

TEST_F(AssetPoolMgrTest, ObjectsWithoutAPoolAreStillPutAway) {
  std::vector<std::string> infos;
  int token = engine::Log::AddListener(
      [&](engine::LogLevel, const std::string& line) { infos.push_back(line); });
  engine::GameObject* stray = engine().CreateObject("stray");
  pools().HideObject(stray);
  engine::Log::RemoveListener(token);
  EXPECT_FALSE(stray->activeSelf());
  EXPECT_EQ(stray->parent(), pools().m_PoolHideParent.Get());
  // The pool is looked up by the object's name, here "stray"; its absence is logged but does not
  // stop the hiding.
  EXPECT_NE(std::find(infos.begin(), infos.end(), "no stray pool"), infos.end());
}

TEST_F(AssetPoolMgrTest, DelayedHideWaitsForGameTime) {
  engine::GameObject* bullet = Get();
  pools().HideObject(bullet, 0.5f);
  engine().Frame(0.2f);
  EXPECT_TRUE(bullet->activeSelf());
  // 0.2 s is short of the 0.5 s delay; this frame and the next bring the total to 0.6 s, which is
  // past it.
  engine().Frame(0.2f);
  engine().Frame(0.2f);
  EXPECT_FALSE(bullet->activeSelf());
}

TEST_F(AssetPoolMgrTest, ClearPoolForgetsInstancesWithoutDestroyingThem) {
  engine::Ref<engine::GameObject> bullet = Get();
  pools().ClearPool();
  EXPECT_TRUE(pools().poolDict.at("bullet")->PrefabList.empty());
  // Running a frame gives a pending destruction the chance to happen, so the reference still being
  // set afterwards means something.
  engine().Frame(0.02f);
  EXPECT_TRUE(bullet);
  EXPECT_NE(Get(), bullet.Get()) << "a forgotten instance is not handed out again";
}

TEST_F(AssetPoolMgrTest, MissingTemplateGivesNothing) {
  EXPECT_EQ(pools().GetObjectInPool("Prefabs/Other/", "nothing"), nullptr);
  EXPECT_FALSE(errors().empty());
}

}  // namespace
}  // namespace lumatoy
