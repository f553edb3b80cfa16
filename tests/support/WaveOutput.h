// Sends OpenAL Soft's mix to a wave file in a temporary folder, so sound tests hear what was
// played without a sound card, and waits on the mixer. OpenAL Soft reads its configuration once
// per process.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace waveoutput {
// Registers a test environment that writes the configuration before any test of the binary runs
// and removes the folder afterwards. Call once per test binary, at namespace scope.
bool install(const std::string& folderPrefix);
// The folder, and the wave file the mix goes to.
std::filesystem::path folder();
std::filesystem::path mixFile();

// The samples of a mix (a wave file of floats) louder than a whisper.
size_t loudSamples(const std::filesystem::path& wav);
// Polls `done` until it holds, and says whether it did. The mixer runs on the real clock: tests
// wait for what it has done, and the limit only ends a wait for a mixer that never gets there.
bool waitFor(const std::function<bool()>& done, double limitSeconds = 60);
}  // namespace waveoutput
