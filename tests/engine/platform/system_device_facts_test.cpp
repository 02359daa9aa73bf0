/*
 * Tests the parsers on fixed text, the stored id in fresh folders, and the live queries on the
 * machine that runs the tests. Live values differ between machines, so they are checked against
 * bounds only. The network probe gets a hand-linked interface list instead of the real one, which
 * makes each reason for rejecting an interface testable.
 */
#include "engine/platform/system_device_facts.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/platform/file_system.h"
#include "engine/platform/network_probe.h"
#include "support/temp_dir.h"

using namespace engine;
using testing_support::TempDir;

TEST(SystemDeviceFacts, ParsesMemInfo) {
  // The kB figure is divided by 1024 and rounded down: 16318412 / 1024 is 15935.9, read as 15935.
  // The label has to start a line but not the first one, and a missing number or unit gives 0.
  const std::pair<const char*, int> cases[] = {
      {"MemTotal:       16318412 kB\nMemFree: 1 kB\n", 15935},
      {"SwapTotal: 99 kB\nMemTotal: 2048 kB\n", 2},
      {"MemFree: 1 kB\n", 0},
      {"MemTotal: lots kB\n", 0},
      {"MemTotal: 2048", 0},
      {"XMemTotal: 2048 kB\n", 0},
      {"", 0},
  };
  for (auto [text, mb] : cases) EXPECT_EQ(SystemDeviceFacts::ParseMemInfoMB(text), mb) << text;
}

TEST(SystemDeviceFacts, ParsesLanguageFromLocale) {
  // For Chinese the region or script decides between the two variants, so a bare "zh" stays Other,
  // while "en" needs no region.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"C", SystemLanguage::Other},
      {"zh", SystemLanguage::Other},
      {"de_DE@euro", SystemLanguage::Other},
      {"", SystemLanguage::Other},
  };
  for (auto [locale, language] : cases)
    EXPECT_EQ(SystemDeviceFacts::ParseLanguage(locale), language) << locale;
}

TEST(SystemDeviceFacts, UniqueIdIsStableAndAMalformedFileIsReplaced) {
  TempDir dir;
  // Each call builds a new object, so no member can carry the id from one to the next.
  std::string first = SystemDeviceFacts(dir.path()).UniqueId();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(SystemDeviceFacts(dir.path()).UniqueId(), first);  // read back, not made anew
  TempDir other;
  EXPECT_NE(SystemDeviceFacts(other.path()).UniqueId(), first);

  ASSERT_TRUE(FileSystem::WriteAtomic(dir / SystemDeviceFacts::kIdFileName, "not an id").ok());
  std::string replaced = SystemDeviceFacts(dir.path()).UniqueId();
  EXPECT_EQ(replaced.size(), 32u);
  // The replacement must have been saved too, or this object would make yet another id.
  EXPECT_EQ(SystemDeviceFacts(dir.path()).UniqueId(), replaced);
}

TEST(SystemDeviceFacts, RealMachineFactsAreSane) {
  EXPECT_GE(SystemDeviceFacts::ProcessorCount(), 1);
  EXPECT_GT(SystemDeviceFacts::SystemMemoryMB(), 0);
  LocalDateTime now = SystemDeviceFacts::LocalNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.dayOfWeek >= 0 && now.dayOfWeek <= 6);
}

TEST(NetworkProbe, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr link{};
  link.sa_family = AF_PACKET;
  // The braces zero the entry, so its next pointer is null and it ends the list until it is linked
  // on.
  auto entry = [](unsigned flags, sockaddr* address) {
    ifaddrs e{};
    e.ifa_flags = flags;
    e.ifa_addr = address;
    return e;
  };
  ifaddrs loopback = entry(IFF_UP | IFF_RUNNING | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4));
  ifaddrs down = entry(IFF_UP, reinterpret_cast<sockaddr*>(&v4));  // cable out: up, not running
  // AF_PACKET is a link-level address and not an IP one, so the interface is up and running but
  // still does not count.
  ifaddrs linkOnly = entry(IFF_UP | IFF_RUNNING, &link);
  // getifaddrs may list an interface with a null address, so the probe must check the pointer
  // before reading the family.
  ifaddrs noAddress = entry(IFF_UP | IFF_RUNNING, nullptr);
  ifaddrs wired = entry(IFF_UP | IFF_RUNNING, reinterpret_cast<sockaddr*>(&v4));
  loopback.ifa_next = &down;
  down.ifa_next = &linkOnly;
  linkOnly.ifa_next = &noAddress;
  // The list still ends at noAddress here, and each of its four entries fails for a different
  // reason. Linking the wired one behind them changes the answer, so the probe must walk to the
  // end.
  EXPECT_FALSE(NetworkProbe::AnyUsable(&loopback));
  noAddress.ifa_next = &wired;
  EXPECT_TRUE(NetworkProbe::AnyUsable(&loopback));
  EXPECT_FALSE(NetworkProbe::AnyUsable(nullptr));
}
