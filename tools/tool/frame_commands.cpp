// frame encode / decode: build the bytes the client sends for a command, or read a captured
// frame back into its envelope and body, with the message bodies written as protobuf JSON.

#include <google/protobuf/util/json_util.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/frame_codec.h"
#include "net/message_catalog.h"
#include "tools/tool/commands.h"

namespace lumatoy::tool {
namespace {

using google::protobuf::Message;

// Finds the message type of a command's body, or null if the catalog has none. Without reply the
// client's message is preferred and the server's is the fallback, so a command that has only a
// server message works without the flag.
const Message* PrototypeFor(int32_t cmd, bool reply) {
  if (reply) return MessageCatalog::ServerMessage(cmd);
  const Message* client = MessageCatalog::ClientMessage(cmd);
  return client ? client : MessageCatalog::ServerMessage(cmd);
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Captured frames come as hex dumps or raw bytes; a raw frame always has a byte that is not a
// hex digit or white space in its header, so the two cannot be confused.
std::vector<uint8_t> ParseFrameInput(const std::vector<uint8_t>& input) {
  std::string digits;
  for (uint8_t c : input) {
    if (std::isspace(c)) continue;
    // One byte that is neither a hex digit nor white space makes the whole input binary, and it is
    // returned as it came.
    if (!std::isxdigit(c)) return input;
    digits += char(c);
  }
  if (digits.size() % 2 != 0) throw std::invalid_argument("hex input has an odd number of digits");
  std::vector<uint8_t> out;
  // Two digits make a byte: "0A1F" becomes 10 and 31. White space is already gone, so the spaced
  // output of Hex can be read back.
  for (size_t i = 0; i < digits.size(); i += 2) out.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToJson(const Message& message) {
  std::string json;
  google::protobuf::util::JsonPrintOptions options;
  // Keeps the field names of the .proto schema; the printer would otherwise turn them into
  // lowerCamelCase.
  options.preserve_proto_field_names = true;
  auto status = google::protobuf::util::MessageToJsonString(message, &json, options);
  if (!status.ok()) throw std::runtime_error("cannot write JSON: " + std::string(status.message()));
  return json;
}

struct EncodeArgs {
  int32_t cmd = 0;
  std::string json;
  bool reply = false;
  bool zip = false;
};

void RunEncode(const EncodeArgs& args) {
  const Message* prototype = PrototypeFor(args.cmd, args.reply);
  // A command without a message can still be encoded with an empty body; only JSON for it is
  // refused, as there is no type to parse it with.
  if (!prototype && !args.json.empty())
    throw std::invalid_argument("command " + std::to_string(args.cmd) + " has no message in the schema");
  // The catalog's prototype is only a pattern; New makes an instance that this function owns.
  std::unique_ptr<Message> body(prototype ? prototype->New() : nullptr);
  if (body && !args.json.empty()) {
    auto status = google::protobuf::util::JsonStringToMessage(args.json, body.get());
    if (!status.ok())
      throw std::invalid_argument("--json is not a " + body->GetTypeName() + ": " + std::string(status.message()));
  }
  std::string bytes = body ? body->SerializeAsString() : std::string();
  std::cout << Hex(FrameCodec::EncodeBody(args.cmd, bytes, args.zip)) << "\n";
}

void RunDecode(bool reply) {
  std::vector<uint8_t> input;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) input.insert(input.end(), chunk, chunk + n);
  std::vector<uint8_t> frame = ParseFrameInput(input);
  // Passes the largest possible limit, so a captured frame is not refused for its size.
  com::proto::CMsg envelope = FrameCodec::DecodeFrame(frame, std::numeric_limits<size_t>::max());
  std::string out = "{\"flag\":" + std::to_string(frame[4]) + ",\"envelope\":" + ToJson(envelope);
  // An unknown command is no failure: the envelope is printed without the message and body.
  if (const Message* prototype = PrototypeFor(envelope.cmd(), reply)) {
    std::unique_ptr<Message> body(prototype->New());
    if (!body->ParseFromString(envelope.body()))
      throw std::runtime_error("body is not a valid " + body->GetTypeName());
    out += ",\"message\":\"" + body->GetTypeName() + "\",\"body\":" + ToJson(*body);
  }
  // The text is printed only once it is complete, so a body that fails to parse leaves no
  // half-written JSON on stdout.
  std::cout << out << "}\n";
}

// Turns an exception into a line on stderr and exit code 1 instead of letting it leave the CLI
// callback.
template <class Fn>
void Guarded(Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::cerr << "frame: " << e.what() << "\n";
    ExitCode() = 1;
  }
}

}  // namespace

void AddFrameCommands(CLI::App& app) {
  auto* frame = app.add_subcommand("frame", "build or read game-server frames");
  frame->require_subcommand(1);

  // Shared because the options write into it and the callback reads it when the command line is
  // parsed, after this function has returned; the lambda's copy keeps it alive.
  auto args = std::make_shared<EncodeArgs>();
  auto* encode = frame->add_subcommand("encode", "print the frame of a command in hex");
  encode->add_option("--cmd", args->cmd, "command number")->required();
  encode->add_option("--json", args->json, "the body as protobuf JSON of the command's message");
  encode->add_flag("--reply", args->reply, "use the server's message of the command (Msg_N_)");
  encode->add_flag("--zip", args->zip, "compress whatever the size (as the login frame is)");
  encode->callback([args] { Guarded([&] { RunEncode(*args); }); });

  auto reply = std::make_shared<bool>(false);
  auto* decode = frame->add_subcommand("decode", "read a frame (hex or binary) on stdin, print it as JSON");
  decode->add_flag("--reply", *reply, "read the body as the server's message of the command (Msg_N_)");
  decode->callback([reply] { Guarded([&] { RunDecode(*reply); }); });
}

}  // namespace lumatoy::tool
