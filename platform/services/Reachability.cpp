// Reachability from the routing tables in /proc and the interface flags; nothing is sent.
#include "services/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"

namespace {
constinit SharedInstance<Reachability> shared_{shared::kDevices + 2};

constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteReject = 0x200;

// getifaddrs lists one entry per address, so an interface may appear several times. Any entry that
// is up, running and not loopback is enough. If getifaddrs fails, the interface counts as down.
bool systemInterfaceUp(const std::string& name) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (a->ifa_name && name == a->ifa_name && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
        !(a->ifa_flags & IFF_LOOPBACK))
      up = true;
  }
  freeifaddrs(list);
  return up;
}

struct Route {
  std::string iface;
  bool v6 = false;
  unsigned char dest[16] = {};
  int prefix = 0;  // bits
};

// /proc/net/route: addresses and masks in hexadecimal, in the machine's byte order.
std::vector<Route> readIPv4Routes(const std::string& path) {
  std::vector<Route> routes;
  std::ifstream in(path);
  std::string line;
  // The first line of this file is a header.
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
    // Lines with fewer than eight fields are skipped.
    if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    unsigned fl = unsigned(std::strtoul(flags.c_str(), nullptr, 16));
    // A route counts only if it has the up bit and lacks the reject bit.
    if (!(fl & kRouteUp) || (fl & kRouteReject)) continue;
    uint32_t d = uint32_t(std::strtoul(dest.c_str(), nullptr, 16));
    uint32_t m = uint32_t(std::strtoul(mask.c_str(), nullptr, 16));
    Route r;
    r.iface = iface;
    // The file prints the value's hex in machine byte order, so copying its bytes restores network
    // order. On a little-endian machine, "0100A8C0" becomes the bytes C0 A8 00 01, which is
    // 192.168.0.1.
    std::memcpy(r.dest, &d, 4);
    unsigned char mb[4];
    std::memcpy(mb, &m, 4);
    // Counts the leading one bits byte by byte. A mask stored as 00FFFFFF on a little-endian
    // machine has bytes FF FF FF 00, giving a prefix of 24.
    for (unsigned char b : mb)
      for (int bit = 7; bit >= 0 && (b >> bit & 1); --bit) ++r.prefix;
    routes.push_back(r);
  }
  return routes;
}

// /proc/net/ipv6_route: destination, prefix length, source, source length, next hop, metric,
// counts, flags, interface.
std::vector<Route> readIPv6Routes(const std::string& path) {
  std::vector<Route> routes;
  std::ifstream in(path);
  std::string line;
  // This file has no header line.
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string dest, plen, src, slen, hop, metric, refcnt, use, flags, iface;
    if (!(f >> dest >> plen >> src >> slen >> hop >> metric >> refcnt >> use >> flags >> iface)) continue;
    unsigned fl = unsigned(std::strtoul(flags.c_str(), nullptr, 16));
    // Destinations that are not exactly 32 hex digits are skipped.
    if (!(fl & kRouteUp) || (fl & kRouteReject) || dest.size() != 32) continue;
    Route r;
    r.iface = iface;
    r.v6 = true;
    // The prefix length is written in hex here; "40" gives 64.
    r.prefix = int(std::strtol(plen.c_str(), nullptr, 16));
    // Each pair of hex digits is one address byte, in network order.
    for (int i = 0; i < 16; ++i) r.dest[i] = (unsigned char)std::strtoul(dest.substr(size_t(i) * 2, 2).c_str(), nullptr, 16);
    routes.push_back(r);
  }
  return routes;
}

// Compares whole bytes, then the masked high bits of the last partial byte. Prefix 20 compares
// bytes 0 and 1 fully and byte 2 under mask 0xF0. Prefix 0 matches every address.
bool matches(const Route& r, const unsigned char* addr) {
  int bits = r.prefix;
  for (int i = 0; bits > 0; ++i, bits -= 8) {
    unsigned char mask = bits >= 8 ? 0xFF : (unsigned char)(0xFF << (8 - bits));
    if ((r.dest[i] & mask) != (addr[i] & mask)) return false;
  }
  return true;
}
}  // namespace

Reachability* Reachability::sharedReachability() {
  return shared_.get([] { return new Reachability(); });
}

void Reachability::resetShared() {
  shared_.reset();
}

void Reachability::setSources(std::string ipv4Routes, std::string ipv6Routes, std::function<bool(const std::string&)> interfaceUp) {
  // An empty path selects the system's routing file.
  ipv4Routes_ = ipv4Routes.empty() ? "/proc/net/route" : std::move(ipv4Routes);
  ipv6Routes_ = ipv6Routes.empty() ? "/proc/net/ipv6_route" : std::move(ipv6Routes);
  interfaceUp_ = std::move(interfaceUp);
}

std::optional<NetworkStatus> Reachability::forcedStatus() const {
  // A status set on the object wins over the environment. The variable is read again on every
  // call.
  if (forced_) return forced_;
  const char* s = std::getenv("VONDREL_REACHABILITY");
  if (!s || !*s) return std::nullopt;
  // Matched case-insensitively; an unrecognized value is ignored, as if unset.
  std::string v = str::upper(s);
  if (v == "NONE" || v == "0") return NotReachable;
  if (v == "CARRIER" || v == "1") return ReachableViaCarrierDataNetwork;
  if (v == "WIFI" || v == "2") return ReachableViaWiFiNetwork;
  return std::nullopt;
}

NetworkStatus Reachability::internetConnectionStatus() {
  if (auto f = forcedStatus()) return *f;
  // Interfaces named "lo" never count. interfaceUp_, when set, replaces the system's flag check.
  auto up = [&](const std::string& i) { return i != "lo" && (interfaceUp_ ? interfaceUp_(i) : systemInterfaceUp(i)); };
  // Only a default route (prefix 0) on an up interface counts. It is always reported as WiFi,
  // since no carrier network is told apart. Both tables are read on every call.
  for (const auto& table : {readIPv4Routes(ipv4Routes_), readIPv6Routes(ipv6Routes_)})
    for (const Route& r : table)
      if (r.prefix == 0 && up(r.iface)) return ReachableViaWiFiNetwork;
  return NotReachable;
}

NetworkStatus Reachability::remoteHostStatus() {
  if (auto f = forcedStatus()) return *f;
  unsigned char addr[16] = {};
  bool v4 = inet_pton(AF_INET, host_.c_str(), addr) == 1;
  bool v6 = !v4 && inet_pton(AF_INET6, host_.c_str(), addr) == 1;
  // The name localhost, any 127.x.x.x address and ::1 count as reachable without reading any
  // routes.
  if (host_ == "localhost" || (v4 && addr[0] == 127) || (v6 && IN6_IS_ADDR_LOOPBACK(reinterpret_cast<in6_addr*>(addr))))
    return ReachableViaWiFiNetwork;
  // Host names are not resolved; the general connection status stands in for them.
  if (!v4 && !v6) return internetConnectionStatus();
  auto up = [&](const std::string& i) { return i != "lo" && (interfaceUp_ ? interfaceUp_(i) : systemInterfaceUp(i)); };
  // Only the table of the address's own family is searched. Any matching route on an up interface
  // counts, and a default route matches every address.
  for (const Route& r : v4 ? readIPv4Routes(ipv4Routes_) : readIPv6Routes(ipv6Routes_))
    if (matches(r, addr) && up(r.iface)) return ReachableViaWiFiNetwork;
  return NotReachable;
}
