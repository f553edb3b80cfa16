// The game's name, as shown in logs.
const char* gameName() { return "Vondrel"; }
