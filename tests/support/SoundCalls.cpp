// Reading a recording sound player's calls back.
#include "support/SoundCalls.h"

#include "audio/RecordingSoundPlayer.h"

std::vector<std::string> soundCalls(const RecordingSoundPlayer& player, const std::string& call,
                                    const std::string& part) {
  // The trailing space means "playEffect" does not match a call whose name merely begins with it.
  const std::string prefix = call + " ";
  std::vector<std::string> out;
  for (const std::string& line : player.calls) {
    // rfind from position 0 is a starts-with test.
    if (line.rfind(prefix, 0) != 0) continue;
    std::string arguments = line.substr(prefix.size());
    // An empty part matches every call, since find("") returns 0.
    if (arguments.find(part) != std::string::npos) out.push_back(std::move(arguments));
  }
  return out;
}
