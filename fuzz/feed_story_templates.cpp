// Fuzz target: the reader of the feed stories' templates, and the rendering of what it keeps.
// Every kept template has a text, and rendering it with data never reads past either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/FeedStoryDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FeedStoryTemplates templates;
  if (!FeedStoryDialog::parseTemplates(reinterpret_cast<const char*>(data), size, templates)) return 0;
  const Dictionary fields{{"score", "1200"}, {"level", 3}, {"region", "Forest Edge"}, {"", "blank"}};
  for (const auto& [id, text] : templates) {
    if (text.empty()) std::abort();
    // With no fields, a rendering only ever drops placeholders.
    if (FeedStoryDialog::renderStory(text, {}).size() > text.size()) std::abort();
    FeedStoryDialog::renderStory(text, fields);
  }
  return 0;
}
