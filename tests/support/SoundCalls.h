// What a recording sound player was asked to do, read back: the arguments of its recorded calls of
// one kind, in order.
#pragma once

#include <string>
#include <vector>

class RecordingSoundPlayer;

// The arguments of the calls named `call` ("playEffect", "playBackgroundMusic"), keeping those that
// contain `part` when it is given.
std::vector<std::string> soundCalls(const RecordingSoundPlayer& player, const std::string& call,
                                    const std::string& part = "");
