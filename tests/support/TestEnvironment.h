// What every test program sets up before its first test: the data home (a temporary folder that
// stands in for $XDG_DATA_HOME) and the recording sound player installed as the shared one.
#pragma once

#include <string>

class RecordingSoundPlayer;

namespace testenv {
// The player installed for the whole program; a fixture may install its own for a while.
RecordingSoundPlayer& sounds();
const std::string& dataHome();
}  // namespace testenv
