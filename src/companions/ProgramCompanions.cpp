#include "ProgramCompanions.h"

#include "Destination.h"
#include "LogSettings.h"

ProgramCompanions::ProgramCompanions(dice::UniformSource& dice)
    // The log is opened with the first press or the first look at it; the characters are read
    // when the Character window first opens.
    : m_log(RollLog::defaultPath())
    , m_characters(CharacterStore::defaultPath())
    , m_secrets(QStringLiteral("Kestrovane"))
    , m_table(m_log, m_secrets, m_sender)
    , m_windows(m_log, m_characters, m_table, dice) {
    m_log.setKeeping(logsettings::keeping());
    if (tablesettings::posting()) {
        m_table.start();
    }
}

ProgramCompanions::~ProgramCompanions() = default;

void ProgramCompanions::record(const PressRecord& press) {
    m_windows.record(press);
}

QWidget* ProgramCompanions::createRollLogWindow() {
    return m_windows.createRollLogWindow();
}

QWidget* ProgramCompanions::createCharacterWindow() {
    return m_windows.createCharacterWindow();
}

QWidget* ProgramCompanions::createTableWindow() {
    return m_windows.createTableWindow();
}

QWidget* ProgramCompanions::createOddsWindow(RollWindow& window) {
    return m_windows.createOddsWindow(window);
}
