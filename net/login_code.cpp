/*
 * Runs the login sequence as a chain of socket events. Awake registers the handlers and starts the
 * gate login; the login reply then triggers requests for the module data and the log token, and
 * the module reply removes the handlers and raises LoginComplete. One flag records whether the
 * handlers are registered, so registering and removing can be repeated without effect.
 */
#include "net/login_code.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "foundation/ui_dispatcher.h"
#include "net/game_net_work_http.h"
#include "net/game_web_socket.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"
#include "net/protobuf_helper.h"
#include "ui/ui_mgr.h"

namespace lumatoy {
namespace {

namespace Log = engine::Log;
using Handler = SocketDispatcher::Handler;

constexpr int32_t kLoginModuleType = 2;

/// The text form of a module list without its enclosing brackets.
std::string ModuleListText(const com::proto::Msg_4002_& reply) {
  // Two modules give "{ ... }, { ... }". With no modules the text is "[]", and cutting both ends
  // leaves an empty string.
  std::string text = "[";
  for (int i = 0; i < reply.module_size(); ++i) {
    if (i > 0) text += ", ";
    text += "{ \"type\": " + std::to_string(reply.module(i).type()) + ", \"moduleData\": \"" +
            reply.module(i).moduledata() + "\" }";
  }
  text += "]";
  return text.substr(1, text.size() - 2);
}

}  // namespace

// The handlers go in first so that no event raised by the session can arrive before they are
// registered.
void LoginCode::Awake() {
  RegisterEvent();
  StartLogin();
}

void LoginCode::OnDestroy() { RemoveEvent(); }

// The dispatcher calls a handler once per registration, so without the flag a second call here
// would make each reply run twice.
void LoginCode::RegisterEvent() {
  if (m_Registered) return;
  m_Registered = true;
  SocketDispatcher& hub = SocketDispatcher::Instance();
  hub.AddEventListener("OffLineLogin", Handler(this, &LoginCode::OffLineLogin));
  hub.AddEventListener(SocketDispatcher::MessageKey(com::proto::LOGIN_SUCCESS),
                       Handler(this, &LoginCode::OnLogin2002Message));
  hub.AddEventListener(SocketDispatcher::MessageKey(com::proto::MODULE_DATA),
                       Handler(this, &LoginCode::OnLogin4002Message));
}

// The handlers are built anew, and the dispatcher finds the registered ones by equality; each key
// and method here must therefore match RegisterEvent. OnDestroy may call this after the login has
// already removed them.
void LoginCode::RemoveEvent() {
  if (!m_Registered) return;
  m_Registered = false;
  SocketDispatcher& hub = SocketDispatcher::Instance();
  hub.RemoveEventListener("OffLineLogin", Handler(this, &LoginCode::OffLineLogin));
  hub.RemoveEventListener(SocketDispatcher::MessageKey(com::proto::LOGIN_SUCCESS),
                          Handler(this, &LoginCode::OnLogin2002Message));
  hub.RemoveEventListener(SocketDispatcher::MessageKey(com::proto::MODULE_DATA),
                          Handler(this, &LoginCode::OnLogin4002Message));
}

void LoginCode::StartLogin() {
  engine::GameObject* network = engine().CreateObject("network");
  network->AddComponent<GameNetWorkHttp>();
  GameWebSocket* session = network->AddComponent<GameWebSocket>();
  engine::Device* device = engine().GetSystem<engine::Device>();
  // Without a Device system the login goes out with an empty identifier.
  session->LoginSever(device ? device->deviceUniqueIdentifier() : "");
  if (engine().FindObjectOfType<UIMgr>()) UIMgr::Instance()->ShowUI("MainPanel");
}

void LoginCode::OffLineLogin(SocketDispatcher::Buffer) { Log::Info("Check Net"); }

void LoginCode::OnLogin2002Message(SocketDispatcher::Buffer buffer) {
  Log::Info("OnLogin2002Message");
  // A dispatch without bytes is decoded as an empty body, so the null pointer is never
  // dereferenced.
  auto reply =
      ProtobufHelper::FromBytes<com::proto::Msg_2002_>(buffer ? *buffer : std::vector<uint8_t>{});
  const com::proto::MLoginData& data = reply.logindata();
  Log::Info(data.player().openid());
  Log::Info(std::to_string(data.advertisement()));
  Log::Info(std::to_string(data.advertising()));
  Log::Info(std::to_string(data.player().servertime()));
  com::proto::Msg_4002 modules;
  modules.add_types(kLoginModuleType);
  // Both requests go out directly, not through the paced queue, and are dropped if the connection
  // is gone by now.
  GameWebSocket::SendNetWorkMessage(com::proto::MODULE_DATA, modules);
  GameWebSocket::SendNetWorkMessage(com::proto::PLAYER_LOG_TOKEN, com::proto::Msg_3004());
}

void LoginCode::OnLogin4002Message(SocketDispatcher::Buffer buffer) {
  auto reply =
      ProtobufHelper::FromBytes<com::proto::Msg_4002_>(buffer ? *buffer : std::vector<uint8_t>{});
  std::string text = ModuleListText(reply);
  Log::Info("serverdata: " + text);
  OnSeverDataCallBack(text);
}

void LoginCode::OnSeverDataCallBack(const std::string&) {
  // This runs inside the dispatcher's walk over the MODULE_DATA handlers, which works because
  // Dispatch walks a snapshot. Removing first also means that a later module reply cannot make
  // this component raise LoginComplete again.
  RemoveEvent();
  Log::Info("OnSeverDataCallBack");
  UIDispatcher::Instance().Dispatch(UIDispatcher::LoginComplete);
}

}  // namespace lumatoy
