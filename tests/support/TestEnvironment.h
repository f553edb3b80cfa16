// What every test program sets up before its first test: the data home (a temporary folder that
// stands in for $XDG_DATA_HOME) and the recording sound player made the default one.
#pragma once

#include <string>

class RecordingSoundPlayer;

namespace testenv {
// The default player for the whole program; a fixture may install its own until the test ends.
RecordingSoundPlayer& sounds();
const std::string& dataHome();
}  // namespace testenv
