#pragma once

#include "CharacterStore.h"
#include "CompanionWindows.h"
#include "RollLog.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"

// The player's own stores: the roll log and the characters in the data folder, the secrets,
// and the table's sender and posting.
struct PlayerStores {
    PlayerStores();
    // The log stops first: the sender's wait for a delivered mark, and every wait for another
    // program's lock, end at once, and what the log could not write waits for the next start.
    ~PlayerStores();
    PlayerStores(const PlayerStores&) = delete;
    PlayerStores& operator=(const PlayerStores&) = delete;

    RollLog log;
    CharacterStore characters;
    SecretStore secrets;
    TableSender sender;
    TablePosting table;
};

// The companions over the player's own stores, the table's posting started at once where it is
// on so that what waits is posted. The stores come first, so that they outlive the windows'
// wiring to them.
class ProgramCompanions : private PlayerStores, public CompanionWindows {
public:
    explicit ProgramCompanions(dice::UniformSource& dice);
};
