// Sends OpenAL Soft's mix to a wave file in a temporary folder, so sound tests hear what was
// played without a sound card. OpenAL Soft reads its configuration once per process.
#pragma once

#include <filesystem>
#include <string>

namespace waveoutput {
// Registers a test environment that writes the configuration before any test of the binary runs
// and removes the folder afterwards. Call once per test binary, at namespace scope.
bool install(const std::string& folderPrefix);
// The folder, and the wave file the mix goes to.
std::filesystem::path folder();
std::filesystem::path mixFile();
}  // namespace waveoutput
