// Reachability: whether the network can be reached, answered from the machine's interfaces and
// routing tables without sending anything. The setting VONDREL_REACHABILITY ("none", "carrier",
// "wifi" or 0/1/2) or setForcedStatus forces the answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/Object.h"

enum NetworkStatus { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaWiFiNetwork = 2 };

class Reachability : public Object {
 public:
  static Reachability* sharedReachability();
  static void resetShared();  // tests

  // The host whose reachability remoteHostStatus answers (a name or an address literal).
  void setHostName(const std::string& host) { host_ = host; }
  const std::string& hostName() const { return host_; }

  // Reachable when a default route leaves through an interface that is up (a wired or wireless
  // network both count as the local network, 2).
  NetworkStatus internetConnectionStatus();
  // For an address literal: whether a route leads to it. For a name (which only a lookup, i.e.
  // sending, could resolve): the internet status. Loopback hosts are always reachable.
  NetworkStatus remoteHostStatus();

  void setForcedStatus(std::optional<NetworkStatus> status) { forced_ = status; }
  // Where the routes and interface states are read from (tests); empty paths restore /proc.
  void setSources(std::string ipv4Routes, std::string ipv6Routes, std::function<bool(const std::string&)> interfaceUp);

 private:
  std::optional<NetworkStatus> forcedStatus() const;

  std::string host_;
  std::optional<NetworkStatus> forced_;
  std::string ipv4Routes_ = "/proc/net/route";
  std::string ipv6Routes_ = "/proc/net/ipv6_route";
  std::function<bool(const std::string&)> interfaceUp_;
};
