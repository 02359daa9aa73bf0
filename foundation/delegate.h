#pragma once
// A bound listener with an identity, so that the code which added it can remove exactly that
// registration later. A listener bound to (receiver, member function) equals any other listener
// bound to the same pair; a free function equals itself; a lambda is named by a caller-chosen
// token (usually the owner's address) and equals every lambda given the same token.

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace lumatoy {

template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  /// Bound to a receiver and one of its operations.
  template <class R>
  Delegate(std::type_identity_t<R>* receiver, void (R::*method)(Args...))
      : m_Function([receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); }),
        m_Receiver(receiver),
        m_Type(typeid(R)) {
    static_assert(sizeof(method) <= sizeof(m_Method), "member function pointer too large");
    std::memcpy(m_Method.data(), &method, sizeof(method));
  }

  /// A free function; its address is its identity.
  Delegate(void (*function)(Args...))  // NOLINT: free functions convert naturally
      : m_Function(function), m_Receiver(reinterpret_cast<const void*>(function)), m_Type(typeid(void)) {}

  /// Any callable, named by `token`: a later removal with the same token finds it.
  Delegate(const void* token, Function function)
      : m_Function(std::move(function)), m_Receiver(token), m_Type(typeid(Delegate)) {}

  void operator()(Args... args) const {
    if (m_Function) m_Function(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const {
    return m_Receiver == other.m_Receiver && m_Type == other.m_Type && m_Method == other.m_Method;
  }

 private:
  Function m_Function;
  const void* m_Receiver = nullptr;
  std::type_index m_Type;
  std::array<unsigned char, 2 * sizeof(void*)> m_Method{};
};

}  // namespace lumatoy
