// ServiceSettings: the keys, secrets and probe host of the outside services, read at run time from
// "services.conf" beside the defaults store (lines "name = value", "#" comments). No value is ever
// logged or shown; a setting that is asked for but missing is named once in the log.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

template <class T>
class SharedInstance;

namespace setting {
inline constexpr const char* kSocialNetworkAPIKey = "social-network.api-key";
inline constexpr const char* kSocialNetworkSecret = "social-network.secret";
inline constexpr const char* kSocialGamingProductKey = "social-gaming.product-key";
inline constexpr const char* kSocialGamingProductSecret = "social-gaming.product-secret";
inline constexpr const char* kReachabilityProbeHost = "reachability.probe-host";
}  // namespace setting

class ServiceSettings {
 public:
  static constexpr const char* kFileName = "services.conf";
  // The largest settings file read.
  static constexpr size_t kMaxFileSize = 64 * 1024;

  // Read from the file on first use.
  static ServiceSettings* shared();
  // Forgets what was read and which names were logged (tests); the next shared() reads again.
  static void resetShared();
  // Beside the defaults store.
  static std::string filePath();

  // The setting's value, or "" when it is not set (named in the log the first time).
  std::string value(const std::string& name);
  bool has(const std::string& name) const;

  // Reads the file's text. Lines that are not settings are skipped and reported by number only
  // (a malformed line may hold a secret) in `problems`.
  static std::map<std::string, std::string> parse(const std::string& text, std::vector<int>* problemLines = nullptr);

 private:
  friend class SharedInstance<ServiceSettings>;
  ServiceSettings();

  std::map<std::string, std::string> values_;
  std::set<std::string> reportedMissing_;
  mutable std::mutex mutex_;
};
