#pragma once

#include "quiz/Player.h"
#include "quiz/Storage.h"

// Forgets what a restart of the program forgets: the player's record and the loaded progress
// file, read again from the writable folder when next asked for. Test stages call it before and
// after every test so that no player outlives the folder it was read from.
inline void forgetProgress() {
    Player::destroyInstance();
    Storage::destroyInstance();
}
