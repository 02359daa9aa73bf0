/*
 * Fetches the system's interface list, looks for one usable entry and frees the list again.
 */
#include "engine/platform/network_probe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::NetworkProbe {

bool AnyUsable(const ifaddrs* list) {
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // getifaddrs may report an interface without an address.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;  // link-layer entries carry no route
    const unsigned flags = entry->ifa_flags;
    // An enabled interface without a link can be up but not running, so both flags are required.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
  }
  return false;
}

bool HasNonLoopbackInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool usable = AnyUsable(list);
  freeifaddrs(list);
  return usable;
}

}  // namespace engine::NetworkProbe
