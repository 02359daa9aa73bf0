#pragma once
// Whether the machine has a way out: some network interface other than loopback is up and
// has an address. That is what a desktop can say about "reachability" without sending traffic.

struct ifaddrs;

namespace engine {

namespace NetworkProbe {
/// Asks the system now (getifaddrs); false when the list cannot be read.
bool HasNonLoopbackInterfaceUp();
/// The decision on a given interface list (tests build one by hand).
bool AnyUsable(const ifaddrs* list);
}  // namespace NetworkProbe

}  // namespace engine
