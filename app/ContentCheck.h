#pragma once

#include <string>
#include <vector>

class DatabaseManager;

// The pieces of the game's content that the program needs but cannot find or read: the
// continents' databases and table orders, the pictures the loaded databases name and the sound
// effects. Each is named once, in a line for stderr; the game goes on without it (a continent
// without its database is left out, a table without its order keeps the file's order).
[[nodiscard]] std::vector<std::string> missingContent(const DatabaseManager& databases);

// Prints `missingContent` on stderr, a line each; called once at start-up.
void reportMissingContent(const DatabaseManager& databases);

// The sound effects the game plays.
[[nodiscard]] const std::vector<std::string>& gameSoundEffects();
