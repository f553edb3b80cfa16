// Reachability answered from routing tables: a default route through an interface that is up
// makes the network reachable, address hosts need a route of their own, and a setting forces it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/Reachability.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// 10.1.2.0/24 on eth1 (bytes in the table's little-endian order), and a default route on eth0.
const char* kLocalRoute = "eth1\t0002010A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const char* kDefaultRoute = "eth0\t00000000\t0102010A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
const char* kDefaultV6 =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
    "00000400 00000001 00000000 00000003 wlan0\n";

struct Case {
  const char* name;
  std::string v4;
  std::string v6;
  const char* host;
  NetworkStatus internet;
  NetworkStatus remote;
};
}  // namespace

TEST(Reachability, AnswersFromRoutesAndInterfaces) {
  TempFolder folder("vondrel-routes");
  fs::path dir = folder.path();
  std::string header = kHeader;
  const Case cases[] = {
      {"no routes", header, "", "example.org", NotReachable, NotReachable},
      {"local network only", header + kLocalRoute, "", "10.1.2.7", NotReachable, ReachableViaWiFiNetwork},
      {"address outside every route", header + kLocalRoute, "", "192.0.2.1", NotReachable, NotReachable},
      {"default route", header + kLocalRoute + kDefaultRoute, "", "example.org", ReachableViaWiFiNetwork, ReachableViaWiFiNetwork},
      {"default route on a downed interface", header + "down0" + std::string(kDefaultRoute).substr(4), "", "192.0.2.1",
       NotReachable, NotReachable},
      {"IPv6 default route", header, kDefaultV6, "2001:db8::1", ReachableViaWiFiNetwork, ReachableViaWiFiNetwork},
      {"loopback host", header, "", "127.0.0.1", NotReachable, ReachableViaWiFiNetwork},
  };
  Reachability* r = Reachability::sharedReachability();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "route") << c.v4;
    std::ofstream(dir / "ipv6_route") << c.v6;
    r->setSources((dir / "route").string(), (dir / "ipv6_route").string(), [](const std::string& i) { return i != "down0"; });
    r->setHostName(c.host);
    EXPECT_EQ(r->internetConnectionStatus(), c.internet);
    EXPECT_EQ(r->remoteHostStatus(), c.remote);
  }

  // The setting wins over what the tables say, both ways.
  setenv("VONDREL_REACHABILITY", "none", 1);
  EXPECT_EQ(r->internetConnectionStatus(), NotReachable);
  EXPECT_EQ(r->remoteHostStatus(), NotReachable);
  unsetenv("VONDREL_REACHABILITY");
  std::ofstream(dir / "route") << header;
  std::ofstream(dir / "ipv6_route") << "";
  r->setForcedStatus(ReachableViaWiFiNetwork);
  EXPECT_EQ(r->internetConnectionStatus(), ReachableViaWiFiNetwork);
  Reachability::resetShared();
}
