#include "ProgramCompanions.h"

#include "LogSettings.h"
#include "TableSettings.h"

PlayerStores::PlayerStores()
    // The log is opened with the first press or the first look at it; the characters are read
    // when the Character window first opens.
    : log(RollLog::defaultPath())
    , characters(CharacterStore::defaultPath())
    , secrets(QStringLiteral("Kestrovane"))
    , table(log, secrets, sender) {
    log.setKeeping(logsettings::keeping());
}

PlayerStores::~PlayerStores() {
    log.stop();
}

ProgramCompanions::ProgramCompanions(dice::UniformSource& dice)
    : CompanionWindows(log, characters, table, dice) {
    if (tablesettings::posting()) {
        table.start();
    }
}
