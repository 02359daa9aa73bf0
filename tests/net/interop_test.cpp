// Frames made by lumatoy-tool read by the system's protoc and gzip, the tool's decoder, and its
// table check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/util/gzip_helper.h"

namespace lumatoy {
namespace {

// Both paths come from macros set by the build, so the tool has to be built before these tests
// run.
const std::string kTool = std::string(LUMATOY_BINARY_DIR) + "/tools/lumatoy-tool";
const std::string kProtoDir = std::string(LUMATOY_SOURCE_DIR) + "/net/proto";

// Compares the tool with independent programs, so protoc and gzip must be on the PATH. Each test
// works in a folder of its own.
class InteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-net-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string's own buffer, so `pattern` holds the real name
    // only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
    ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool;
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(m_Dir, ignored);
  }

  // Runs `command` with `input` on stdin; the exit status goes to `status`.
  std::string Run(const std::string& command, const std::string& input, int* status = nullptr) {
    std::string in = m_Dir + "/in", out = m_Dir + "/out";
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // command starts.
    std::ofstream(in, std::ios::binary) << input;
    // The parentheses make the redirections cover a whole pipeline. A 2>&1 inside `command` takes
    // effect within them, so its errors land in the output file instead of /dev/null.
    int rc = std::system(("(" + command + ") < '" + in + "' > '" + out + "' 2>/dev/null").c_str());
    // Without `status` a failing command throws; with it the caller has to check. The value is the
    // raw result of system(), so compare it only with zero.
    if (status) *status = rc;
    else if (rc != 0) throw std::runtime_error("failed: " + command);
    std::ifstream result(out, std::ios::binary);
    std::ostringstream text;
    text << result.rdbuf();
    return text.str();
  }

  std::string Encode(const std::string& args) { return Run(kTool + " frame encode " + args, ""); }

  // Skips spaces and newlines, then reads digits in pairs: "00 07" gives two bytes. An odd last
  // digit is dropped.
  static std::string HexToBytes(const std::string& hex) {
    std::string out, digits;
    for (char c : hex)
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out += char(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
  }

  std::string ProtocDecode(const std::string& type, const std::string& file, const std::string& bytes) {
    return Run("protoc -I '" + kProtoDir + "' --decode=com.proto." + type + " '" + kProtoDir + "/" + file + "'", bytes);
  }

  std::string m_Dir;
};

TEST_F(InteropTest, ToolFramesDecodeWithProtocAgainstOurSchema) {
  std::string frame = HexToBytes(Encode("--cmd 2001 --json '{\"accountId\":77,\"gateToken\":\"t\",\"client\":{\"reLogin\":0}}'"));
  ASSERT_GT(frame.size(), 5u);
  // The tool leaves the login message plain unless --zip is given, unlike the client's forced
  // compression.
  EXPECT_EQ(frame[4], 0);
  std::string envelope = frame.substr(5);
  EXPECT_EQ(ProtocDecode("CMsg", "common.proto", envelope).substr(0, 10), "cmd: 2001\n");
  // protoc prints the body as escaped text; decode it from the envelope by hand instead.
  ASSERT_EQ(uint8_t(envelope[3]), 0x12);
  // Byte 0 is the command's tag, 1 and 2 its varint, 3 the body's tag and 4 its length, which fits
  // one byte because the body is under 128. The body therefore starts at 5.
  std::string body = envelope.substr(5, uint8_t(envelope[4]));
  // reLogin was given as 0 and is still printed, so explicit zeros survive. The fields come in
  // schema order, not in that of the JSON.
  EXPECT_EQ(ProtocDecode("Msg_2001", "login.proto", body), "accountId: 77\nclient {\n  reLogin: 0\n}\ngateToken: \"t\"\n");
}

TEST_F(InteropTest, CompressedToolFramesAreGzipStreamsOfTheEnvelope) {
  std::string frame = HexToBytes(Encode("--cmd 4002 --zip --json '{\"types\":[2,3]}'"));
  ASSERT_EQ(frame[4], 1);
  // Dropping the 5-byte header must leave a complete gzip stream, with nothing before or after it.
  std::string envelope = Run("gzip -d -c", frame.substr(5));
  EXPECT_EQ(ProtocDecode("CMsg", "common.proto", envelope), "cmd: 4002\nbody: \"\\010\\002\\010\\003\"\n");
}

TEST_F(InteropTest, ToolDecodesHexAndBinaryFrames) {
  std::string hex = Encode("--cmd 4002 --json '{\"types\":[2]}'");
  // A2 1F is 4002 (0x22 + 31 * 128), and the length 7 covers the bytes after the flag.
  EXPECT_EQ(hex, "00 00 00 07 00 08 A2 1F 12 02 08 02\n");
  std::string expected =
      "{\"flag\":0,\"envelope\":{\"cmd\":4002,\"body\":\"CAI=\"},\"message\":\"com.proto.Msg_4002\","
      "\"body\":{\"types\":[2]}}\n";
  // The decoder takes hex text and raw bytes alike and must print the same for both.
  EXPECT_EQ(Run(kTool + " frame decode", hex), expected);
  EXPECT_EQ(Run(kTool + " frame decode", HexToBytes(hex)), expected);
  int status = 0;
  // Announces 9 payload bytes and has one.
  Run(kTool + " frame decode", "00 00 00 09 00 08", &status);
  EXPECT_NE(status, 0);
  Run(kTool + " frame encode --cmd 4002 --json '{\"nope\":1}'", "", &status);
  EXPECT_NE(status, 0);
}

TEST_F(InteropTest, ToolGzipAndMd5MatchTheSystemTools) {
  std::string text(5000, 'z');
  // The input reaches the first program of the pipe. Each direction is checked by a round trip,
  // because two gzip implementations may compress the same text to different bytes.
  EXPECT_EQ(Run("'" + kTool + "' gzip | gzip -d -c", text), text);
  EXPECT_EQ(Run("gzip -c | '" + kTool + "' gunzip", text), text);
  EXPECT_EQ(Run(kTool + " md5 abc", ""), "900150983CD24FB0D6963F7D28E17F72\n");
}

TEST_F(InteropTest, ToolTableCheckReportsTheFirstFaultWithItsLine) {
  std::ofstream(m_Dir + "/good.txt") << "[0]\nID=1\n[1]\nID=2\n";
  std::ofstream(m_Dir + "/bad.txt") << "[0]\nID=1\n\n[1]\nID=1\nA=2\n";
  // Starts as a failure, so the check for 0 can't pass on an untouched value.
  int status = 1;
  EXPECT_NE(Run(kTool + " table check '" + m_Dir + "/good.txt'", "", &status).find("ok, 2 records"), std::string::npos);
  EXPECT_EQ(status, 0);
  std::string report = Run(kTool + " table check '" + m_Dir + "/bad.txt' 2>&1", "", &status);
  EXPECT_NE(report.find("bad.txt:5: ID 1 repeated"), std::string::npos) << report;
  EXPECT_NE(status, 0);
  Run(kTool + " table check '" + m_Dir + "/missing.txt'", "", &status);
  EXPECT_NE(status, 0);
  // Known tables are checked for what the game reads from their columns, not only parsed.
  std::filesystem::create_directories(m_Dir + "/t");
  // Well-formed as a table, but "twelve" is not a number, so the fault is found only when the
  // Hints column is read.
  std::ofstream(m_Dir + "/t/Language_hintnum.txt") << "[0]\nID=1\nHints=11,twelve\n";
  report = Run(kTool + " table check '" + m_Dir + "/t/Language_hintnum.txt' 2>&1", "", &status);
  EXPECT_NE(report.find("record [0]"), std::string::npos) << report;
  EXPECT_NE(status, 0);
  // Has no OldChinese column, and the report must name it.
  std::ofstream(m_Dir + "/t/Language_ui.txt") << "[0]\nID=1\nChinese=a\nEnglish=b\n";
  report = Run(kTool + " table check '" + m_Dir + "/t/Language_ui.txt' 2>&1", "", &status);
  EXPECT_NE(report.find("OldChinese"), std::string::npos) << report;
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace lumatoy
