// Fuzz target: the reader of the remembered social-network login. A login it reports is written
// back and read again as the same login.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/SocialNetworkSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t user = 0;
  bool loggedIn = false;
  if (!SocialNetworkSession::parseLogin(reinterpret_cast<const char*>(data), size, user, loggedIn)) return 0;
  if (loggedIn && user == 0) std::abort();
  std::string again = SocialNetworkSession::serializeLogin(user, loggedIn);
  uint64_t user2 = 0;
  bool loggedIn2 = false;
  if (!SocialNetworkSession::parseLogin(again.data(), again.size(), user2, loggedIn2) || user2 != user || loggedIn2 != loggedIn)
    std::abort();
  return 0;
}
