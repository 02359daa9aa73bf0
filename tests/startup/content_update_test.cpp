// The content update against a loopback server: unpacking, the version check, downloads and
// what happens when the server or a file is bad.

#include <gtest/gtest.h>

#include "startup/support/update_fixture.h"
#include "startup/version_file.h"

namespace lumatoy::test {
namespace {

// The first two paths are in the package. The other two exist only on the server, one inside its
// initial set and one outside it.
const std::string kBundle = "DownLoad/AssetBundles/Panel/mainpanel.bytes";
const std::string kTable = "DownLoad/Datas/Language_ui.txt";
const std::string kNewInitial = "DownLoad/AssetBundles/Audio/new.bytes";
const std::string kNewOther = "Video/extra.mp4";

// Returns a new set on each call, so a test can edit its copy for the server while the package
// keeps the v1 texts. Both files are in the initial set.
ContentSet Packaged() {
  ContentSet set;
  set.version = "1.2.3";
  set.files = {{kBundle, "panel v1"}, {kTable, "table v1"}};
  set.initial = {kBundle, kTable};
  return set;
}

using ContentUpdate = UpdateFixture;

TEST_F(ContentUpdate, FirstRunUnpacksThePackageThenDownloadsWhatChanged) {
  Package(Packaged());
  ContentSet server = Packaged();
  // The server's version stays at 1.2.3, so the downloads below are caused by differing files and
  // not by a higher number.
  server.files[kTable] = "table v2";
  server.files[kNewInitial] = "new sound";
  server.files[kNewOther] = "not in the initial set";
  server.initial.insert(kNewInitial);
  Publish(server);

  UpdateOutcome outcome = RunUpdate();
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.startDecompress, 2);
  EXPECT_EQ(outcome.decompressed, 2);
  EXPECT_EQ(outcome.startDownload, 2);  // the changed table and the new initial file
  EXPECT_EQ(outcome.itemsLoaded, 2);
  EXPECT_EQ(DataFile(kBundle), "panel v1");
  EXPECT_EQ(DataFile(kTable), "table v2");
  EXPECT_EQ(DataFile(kNewInitial), "new sound");
  EXPECT_FALSE(DataHas(kNewOther));
  EXPECT_EQ(LocalVersion(), "1.2.3");
  // The bundle is the same on both sides, so the server must never be asked for it.
  EXPECT_EQ(m_Server.CountOf(std::string(kFolder) + "/" + kBundle), 0);
}

TEST_F(ContentUpdate, AnUnchangedServerDownloadsNothingAndTheSecondStartDoesNotUnpack) {
  Package(Packaged());
  Publish(Packaged());
  EXPECT_TRUE(RunUpdate().completed);
  Restart();
  UpdateOutcome second = RunUpdate();
  EXPECT_TRUE(second.completed);
  // An outcome shows -1, not 0, for a stage that had nothing to do.
  EXPECT_EQ(second.startDecompress, -1);
  EXPECT_EQ(second.startDownload, -1);
  for (const std::string& path : m_Server.requests())
    EXPECT_NE(path.find("VersionFile.txt"), std::string::npos) << path;
}

// Against the packaged 1.2.3, 1.2.4 differs in the patch number, 1.3.0 in the minor and 2.2.3 in
// the major.
TEST_F(ContentUpdate, ThePatchNumberDownloadsButMajorOrMinorAsksForTheApplication) {
  struct Case {
    std::string server;
    bool updateApp;
  };
  for (const Case& c : {Case{"1.2.4", false}, Case{"1.3.0", true}, Case{"2.2.3", true}}) {
    SCOPED_TRACE(c.server);
    Restart();
    // All cases share one data folder. The first leaves "panel 1.2.4" there and the second expects
    // "panel v1", so the package has to be unpacked over it again.
    WriteFileBytes(m_Game.dataDir() + "/VersionFile.txt", {});  // a fresh unpack each case
    Package(Packaged());
    ContentSet server = Packaged();
    server.version = c.server;
    // The bundle differs in every case, so a download that should not happen would show in the
    // file's text.
    server.files[kBundle] = "panel " + c.server;
    Publish(server);
    UpdateOutcome outcome = RunUpdate();
    EXPECT_EQ(outcome.updateApp, c.updateApp);
    EXPECT_EQ(outcome.completed, !c.updateApp);
    EXPECT_EQ(DataFile(kBundle), c.updateApp ? "panel v1" : "panel " + c.server);
    EXPECT_EQ(LocalVersion(), c.updateApp ? "1.2.3" : c.server);
  }
}

TEST_F(ContentUpdate, WithTheServerDownTheUpdateCompletesWithThePackagedContent) {
  Package(Packaged());
  // Nothing is expected to listen on port 1 of the loopback address, so the connection fails at
  // once instead of waiting for a time limit.
  UpdateOutcome outcome = RunUpdate("http://127.0.0.1:1/");
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(DataFile(kBundle), "panel v1");
  EXPECT_EQ(LocalVersion(), "1.2.3");
}

// Each fault goes through two starts: the first must leave the old file and version alone, and the
// second, with the fault cleared, must fetch the file.
TEST_F(ContentUpdate, ABadDownloadKeepsTheOldFileAndIsFetchedAgainOnTheNextStart) {
  struct Case {
    const char* name;
    HttpFault fault;
  };
  for (const Case& c :
       {Case{"truncated", HttpFault::Truncated()}, Case{"corrupted", HttpFault::Corrupted()},
        Case{"refused", HttpFault::Status(500)}}) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteFileBytes(m_Game.dataDir() + "/VersionFile.txt", {});
    Package(Packaged());
    ContentSet server = Packaged();
    server.version = "1.2.4";
    server.files[kBundle] = "panel v2, a longer text";
    Publish(server);
    const std::string path = std::string(kFolder) + "/" + kBundle;
    m_Server.SetFault(path, c.fault);
    // The cases use the same path on one server, so the attempts of this case are measured as a
    // difference.
    const int before = m_Server.CountOf(path);

    UpdateOutcome outcome = RunUpdate();
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(m_Server.CountOf(path) - before, m_Limits.attempts);  // retried, then left
    EXPECT_EQ(DataFile(kBundle), "panel v1");
    // A failed transfer must not leave its partly written file under the temporary name.
    EXPECT_FALSE(DataHas(kBundle + kDownloadSuffix));
    EXPECT_EQ(LocalVersion(), "1.2.3");  // not every file arrived

    m_Server.ClearFaults();
    Restart();
    EXPECT_TRUE(RunUpdate().completed);
    EXPECT_EQ(DataFile(kBundle), "panel v2, a longer text");
    EXPECT_EQ(LocalVersion(), "1.2.4");
  }
}

TEST_F(ContentUpdate, HostileNamesInTheServersVersionFileAreRefused) {
  Package(Packaged());
  ContentSet server = Packaged();
  // The names cover a climb out of the folder at the start and in the middle, an absolute path,
  // the version file itself and a backslash. Each line ends in 1, the mark of the initial set, so
  // none is left out merely for lying outside that set.
  server.extraLines = {"../outside.txt 00 5 1", "/tmp/absolute.txt 00 5 1",
                       "DownLoad/../../escape.txt 00 5 1", "VersionFile.txt 00 5 1",
                       "DownLoad\\back.txt 00 5 1"};
  Publish(server);
  UpdateOutcome outcome = RunUpdate();
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.startDownload, -1);
  EXPECT_TRUE(m_Log.Contains("../outside.txt"));
  EXPECT_TRUE(m_Log.Contains("/tmp/absolute.txt"));
  // Refusal has to come before the request: no path with ".." may even be asked for.
  for (const std::string& path : m_Server.requests()) EXPECT_EQ(path.find(".."), std::string::npos);
}

TEST_F(ContentUpdate, AnUpdateCutOffHalfwayResumesOnTheNextStart) {
  ContentSet packaged = Packaged();
  Package(packaged);
  ContentSet server = packaged;
  server.version = "1.2.4";
  server.files[kBundle] = "panel v2";
  server.files[kTable] = "table v2";
  Publish(server);
  EXPECT_TRUE(RunUpdate("http://127.0.0.1:1/").completed);  // unpacked, server not reached

  // The table (queued second) hangs; the game ends after the bundle arrived.
  m_Server.SetFault(std::string(kFolder) + "/" + kTable, HttpFault::Delayed(2));
  Restart();
  // The predicate ends the run once one item has loaded. The table is held back by its delay, so
  // that item is the bundle.
  UpdateOutcome first = RunUpdate("", [](const UpdateOutcome& o) { return o.itemsLoaded == 1; });
  EXPECT_FALSE(first.completed);
  Restart();  // the cut: the transfer in flight is dropped
  // The folder is now half updated, with a new bundle and an old table. The version must stay at
  // 1.2.3 in that state, since 1.2.4 would claim files that have not arrived.
  EXPECT_EQ(DataFile(kBundle), "panel v2");
  EXPECT_EQ(DataFile(kTable), "table v1");
  EXPECT_EQ(LocalVersion(), "1.2.3");

  m_Server.ClearFaults();
  UpdateOutcome second = RunUpdate();
  EXPECT_TRUE(second.completed);
  EXPECT_EQ(second.startDownload, 1);  // only the table is left
  EXPECT_EQ(DataFile(kTable), "table v2");
  EXPECT_EQ(LocalVersion(), "1.2.4");
}

TEST_F(ContentUpdate, ASlowServerHitsTheTimeLimitAndTheUpdateStillCompletes) {
  Package(Packaged());
  ContentSet server = Packaged();
  server.version = "1.2.4";
  server.files[kBundle] = "panel v2";
  Publish(server);
  // With no allowance per MiB, the limit is 0.3 whatever the file's size, well below the delay of
  // 3, so the transfer runs out of time.
  m_Limits.fileSeconds = 0.3;
  m_Limits.secondsPerMiB = 0;
  m_Server.SetFault(std::string(kFolder) + "/" + kBundle, HttpFault::Delayed(3));
  UpdateOutcome outcome = RunUpdate();
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(DataFile(kBundle), "panel v1");

  // The version file itself timing out counts as no server.
  Restart();
  // The version file has a limit of its own, so the one for content files set above does not cover
  // this request.
  m_Limits.versionSeconds = 0.3;
  m_Server.SetFault(std::string(kFolder) + "/VersionFile.txt", HttpFault::Delayed(3));
  EXPECT_TRUE(RunUpdate().completed);
}

}  // namespace
}  // namespace lumatoy::test
