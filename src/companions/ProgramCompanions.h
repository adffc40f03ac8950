#pragma once

#include "CharacterStore.h"
#include "CompanionWindows.h"
#include "RollLog.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"

// The companions over the player's own stores: the roll log and the characters in the data
// folder, and the table's posting, started at once where it is on so that what waits is
// posted.
class ProgramCompanions : public Companions {
public:
    explicit ProgramCompanions(dice::UniformSource& dice);
    ~ProgramCompanions() override;

    void record(const PressRecord& press) override;
    QWidget* createRollLogWindow() override;
    QWidget* createCharacterWindow() override;
    QWidget* createTableWindow() override;
    QWidget* createOddsWindow(RollWindow& window) override;

private:
    RollLog m_log;
    CharacterStore m_characters;
    SecretStore m_secrets;
    TableSender m_sender;
    TablePosting m_table;
    CompanionWindows m_windows;
};
