// Replays a fuzz target's kept inputs (its seeds and the crash inputs found once) through its entry
// point, without libFuzzer, so the sanitizer build of the tests checks every reader against them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    // Flags are libFuzzer's (a target's initialiser may add some): not inputs.
    if (argv[i][0] == '-') continue;
    const std::filesystem::path given = argv[i];
    if (std::filesystem::is_directory(given)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(given))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else {
      inputs.push_back(given);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  // The empty input is every reader's first edge case (libFuzzer hands it over as a valid pointer).
  static const uint8_t nothing[1] = {0};
  LLVMFuzzerTestOneInput(nothing, 0);
  for (const auto& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
      return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.empty() ? nothing : bytes.data(), bytes.size());
  }
  std::printf("replay: %zu inputs\n", inputs.size() + 1);
  return 0;
}
