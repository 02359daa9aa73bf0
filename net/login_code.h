#pragma once
// The login component: at creation it makes the object "network" holding the game-server
// session and the event-log client, starts the gate login with the device's identifier and
// shows the main menu at once, without waiting. After LOGIN_SUCCESS it asks for the module
// data and the event-log token; the module reply ends the login sequence ("LoginComplete").

#include <string>

#include "engine/core/component.h"
#include "net/socket_dispatcher.h"

namespace lumatoy {

class LoginCode : public engine::Component {
  LUMATOY_COMPONENT(LoginCode)

 public:
  void Awake() override;
  void OnDestroy() override;

  void RegisterEvent();
  void RemoveEvent();
  void StartLogin();
  void OffLineLogin(SocketDispatcher::Buffer buffer);
  void OnLogin2002Message(SocketDispatcher::Buffer buffer);
  void OnLogin4002Message(SocketDispatcher::Buffer buffer);
  void OnSeverDataCallBack(const std::string& data);

 private:
  bool m_Registered = false;
};

}  // namespace lumatoy
