// The real content tree, built twice: what the game and the content server will be given.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/file_system.h"
#include "startup/bundle_file.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_font_subset.h"

namespace lumatoy {
namespace {

// The tests share one built tree. SetUpTestSuite builds it once into "a" under a temporary root
// and keeps the outcome in the statics, so a test that changed a file in "a" would change what the
// tests after it see. TwoBuildsGiveIdenticalBytes puts its second tree in "b" beside it, and
// teardown removes both with the root.
class PackagedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumatoy-packaged-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's in place, hence the non-const string.
    // If it fails, the ASSERT returns from here with s_Ok still false, and SetUp then fails each
    // test.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    s_Root = pattern;
    s_Ok = BuildInto(s_Root + "/a", s_Errors);
  }
  static bool BuildInto(const std::string& out, std::string& errors) {
    tool::ContentBuild build(std::string(LUMATOY_SOURCE_DIR) + "/content", out);
    tool::AddDefaultContentSteps(build);
    bool ok = build.Run();
    for (const auto& e : build.errors()) errors += e + "\n";
    return ok;
  }
  static void TearDownTestSuite() {
    // The error_code overload reports a failed removal through `ec` instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(s_Root, ec);
  }
  // A fatal failure in SetUp keeps the test body from running, so a broken build shows its own
  // error lines, not a trail of absent files.
  void SetUp() override { ASSERT_TRUE(s_Ok) << s_Errors; }
  static std::string Out(const std::string& relative) { return s_Root + "/a/" + relative; }

  inline static std::string s_Root, s_Errors;
  inline static bool s_Ok = false;
};

/// Standard output of a command whose arguments are our own temporary paths.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty result also stands for a command that could not start; the checksum and size
  // comparisons below then fail, as they expect text.
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::vector<std::string> FilesBelow(const std::string& root) {
  std::vector<std::string> files;
  for (auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file())
      files.push_back(std::filesystem::relative(e.path(), root).generic_string());
  // A directory iterator gives entries in no set order. Sorting makes two trees comparable and is
  // also the order in which VersionFile.txt is expected to list its names.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(PackagedContent, TwoBuildsGiveIdenticalBytes) {
  std::string errors;
  ASSERT_TRUE(BuildInto(s_Root + "/b", errors)) << errors;
  const std::vector<std::string> files = FilesBelow(s_Root + "/a");
  // The name lists must match before contents are compared, since the loop reads each path of "a"
  // in "b" too.
  ASSERT_EQ(files, FilesBelow(s_Root + "/b"));
  for (const std::string& f : files)
    EXPECT_EQ(engine::FileSystem::ReadBytes(s_Root + "/a/" + f).value,
              engine::FileSystem::ReadBytes(s_Root + "/b/" + f).value)
        << f;
}

TEST_F(PackagedContent, StaysWithinItsSizeBudgetLosingNothing) {
  // What a player downloads with the game: at most 2.5 MB, every file counted.
  std::map<std::string, uintmax_t> byFolder;
  uintmax_t total = 0;
  for (const std::string& f : FilesBelow(s_Root + "/a")) {
    const uintmax_t size = std::filesystem::file_size(Out(f));
    // The sums per folder serve only the failure message, where they show which folder takes up
    // the space.
    byFolder[std::filesystem::path(f).parent_path().generic_string()] += size;
    total += size;
  }
  std::string sizes;
  for (const auto& [folder, size] : byFolder) sizes += folder + ": " + std::to_string(size) + "\n";
  EXPECT_LE(total, 2500000u) << sizes;

  // Templates are stored deflated; a level file is its source's document, white space aside.
  for (const std::string& f : FilesBelow(Out("DownLoad/AssetBundles/Prefabs/Level"))) {
    auto bytes = engine::FileSystem::ReadBytes(Out("DownLoad/AssetBundles/Prefabs/Level/" + f));
    // Byte 11 is the flags byte: 8 bytes of magic, 2 of version and 1 of kind come before it. The
    // size check keeps the index within the data.
    ASSERT_GT(bytes.value.size(), 11u) << f;
    EXPECT_EQ(bytes.value[11], kBundleDeflated) << f;
  }
  for (const std::string& f : FilesBelow(Out("DownLoad/JsonConfig"))) {
    auto packed = engine::FileSystem::ReadText(Out("DownLoad/JsonConfig/" + f));
    auto source =
        engine::FileSystem::ReadText(std::string(LUMATOY_SOURCE_DIR) + "/content/levels/" + f);
    ASSERT_TRUE(packed.ok() && source.ok()) << f;
    // Comparing parsed documents ignores white space and the order of object members, so the
    // missing newline that shows the packed file was compacted needs its own check.
    EXPECT_EQ(nlohmann::json::parse(packed.value), nlohmann::json::parse(source.value)) << f;
    EXPECT_EQ(packed.value.find('\n'), std::string::npos) << f;
  }
}

TEST_F(PackagedContent, VersionFileListsEveryFileWithItsMd5AndSize) {
  std::istringstream lines(engine::FileSystem::ReadText(Out("VersionFile.txt")).value);
  std::string line;
  // The first line holds the version, not a file entry, so it is taken off before the loop.
  std::getline(lines, line);
  EXPECT_FALSE(line.empty());
  std::vector<std::string> listed;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, md5, size, first, extra;
    ASSERT_TRUE(fields >> name >> md5 >> size >> first) << line;
    // A fifth field is an error. As fields split at white space, a file name with a space in it
    // would fail here as well.
    EXPECT_FALSE(fields >> extra) << line;
    const std::string path = Out(name);
    EXPECT_EQ(md5, [&] {
      // md5sum prints 32 hex digits and then the file name; only the digits are kept, in upper
      // case as the list has them.
      std::string sum = RunCommand("md5sum '" + path + "'").substr(0, 32);
      for (char& c : sum) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return sum;
    }()) << name;
    EXPECT_EQ(size + "\n", RunCommand("stat -c %s '" + path + "'")) << name;
    // rfind with position 0 is a prefix test: a name under DownLoad/ must carry 1, one under
    // Video/ must carry 0.
    EXPECT_EQ(first, name.rfind("DownLoad/", 0) == 0 ? "1" : "0") << name;
    listed.push_back(name);
  }
  std::vector<std::string> present = FilesBelow(s_Root + "/a");
  // The version file does not list itself. Comparing whole vectors also catches a name listed
  // twice or out of order.
  std::erase(present, "VersionFile.txt");
  EXPECT_EQ(listed, present);
}

TEST_F(PackagedContent, FontBundleCarriesTheGlyphsOfEveryTextAndLittleElse) {
  std::string error;
  auto font = ReadBundleFile(Out("DownLoad/AssetBundles/Font/font.bytes"), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->name, "font");
  EXPECT_EQ(font->kind, BundleAssetKind::Font);
  auto system = engine::FileSystem::ReadBytes("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  // The packed font must be smaller than a fifth of the system font it is cut from.
  EXPECT_LT(font->payload.size() * 5, system.value.size());
  ASSERT_EQ(TTF_Init(), 0);
  // The stream reads straight from `font->payload` without a copy, so `font` has to outlive
  // `packed`. The argument 1 hands the stream to the font, and TTF_CloseFont closes it.
  TTF_Font* packed = TTF_OpenFontRW(
      SDL_RWFromConstMem(font->payload.data(), static_cast<int>(font->payload.size())), 1, 16);
  ASSERT_NE(packed, nullptr) << TTF_GetError();
  // Every character of the language tables' sources, digits and CJK punctuation draw; a
  // character no text uses is left out.
  std::set<uint32_t> wanted;
  for (const char* table : {"Language_ui.txt", "Language_level.txt", "Language_hint.txt"}) {
    auto bytes =
        engine::FileSystem::ReadBytes(std::string(LUMATOY_SOURCE_DIR) + "/content/tables/" + table);
    ASSERT_TRUE(bytes.ok()) << table;
    ASSERT_TRUE(tool::AddCodePoints(std::string(bytes.value.begin(), bytes.value.end()), wanted));
  }
  for (uint32_t cp : {0x30u, 0x39u, 0x3001u, 0x3002u, 0xff0cu, 0xff01u}) wanted.insert(cp);
  for (uint32_t cp : wanted) EXPECT_TRUE(TTF_GlyphIsProvided32(packed, cp)) << std::hex << cp;
  // The loop above would pass just as well with a font that was never cut down; this check would
  // not.
  EXPECT_FALSE(TTF_GlyphIsProvided32(packed, 0x9F98));  // a rare ideograph
  TTF_CloseFont(packed);
  TTF_Quit();
}

TEST_F(PackagedContent, EverySoundPlaysInTheMixer) {
  // The last argument 0 leaves a driver already chosen in the environment in place.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  Mix_Init(MIX_INIT_OGG);
  struct Sound {
    const char* name;
    float minSeconds, maxSeconds;
  };
  for (Sound s : {Sound{"jump", 0.05f, 1}, Sound{"hit", 0.05f, 1}, Sound{"gameover", 0.5f, 4},
                  Sound{"levelmenu", 8, 16}, Sound{"level1", 8, 16}, Sound{"level2", 8, 16}}) {
    std::string error;
    auto sound =
        ReadBundleFile(Out(std::string("DownLoad/AssetBundles/Audio/") + s.name + ".bytes"), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->kind, BundleAssetKind::Audio);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(
        SDL_RWFromConstMem(sound->payload.data(), static_cast<int>(sound->payload.size())), 1);
    ASSERT_NE(chunk, nullptr) << s.name << ": " << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Loading converts the sound to the mixer's output format, so its length follows from the
    // opened device's values, not the file's. The low byte of `format` is the bits per sample: at
    // 44100 Hz, 2 channels and 16 bits a second takes 176400 bytes, so 88200 bytes last 0.5 s.
    const float seconds =
        static_cast<float>(chunk->alen) / (frequency * channels * ((format & 0xff) / 8));
    EXPECT_GE(seconds, s.minSeconds) << s.name;
    EXPECT_LE(seconds, s.maxSeconds) << s.name;
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}

}  // namespace
}  // namespace lumatoy
