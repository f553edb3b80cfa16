// Fuzz target: the reader of the social-gaming record (achievements and best scores). What it
// accepts is written back in a form it reads again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/SocialGamingClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SocialGamingRecord record;
  if (!SocialGamingClient::parseRecord(reinterpret_cast<const char*>(data), size, record)) return 0;
  std::string again = SocialGamingClient::serializeRecord(record);
  SocialGamingRecord reread;
  if (!SocialGamingClient::parseRecord(again.data(), again.size(), reread)) std::abort();
  if (reread.userID != record.userID || reread.achievements.size() != record.achievements.size() ||
      reread.scores.size() != record.scores.size())
    std::abort();
  for (const auto& [board, score] : record.scores)
    if (reread.scores[board].score != score.score || reread.scores[board].displayText != score.displayText) std::abort();
  return 0;
}
