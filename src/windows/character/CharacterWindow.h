#pragma once

#include "Character.h"
#include "PressRecord.h"
#include "TestRoll.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CharacterStore;
class ModifierModel;
class OddsWindow;
class PoolModel;
class QComboBox;
class QLabel;
class TestListModel;
namespace dice {
class UniformSource;
}
namespace Ui {
class CharacterWindow;
}

// A character at hand: its named tests with their modifiers, rolled in the window under the
// rule of six with dice added from its pools; the standing modifiers of every test; pools
// spent and refreshed; Karma re-rolls at their price; initiative and the passes it acts in.
// The tests, modifiers and pools are models (CharacterModels.h) that the player edits in
// place; the window wires them, keeps every change through the store and tells of every roll
// (pressRolled) before it is shown.
class CharacterWindow : public QWidget {
    Q_OBJECT

public:
    CharacterWindow(CharacterStore& store, dice::UniformSource& source, QWidget* parent = nullptr);
    ~CharacterWindow() override;

    const QList<Character>& characters() const { return m_characters; }
    // The test shown as the engine's entries: its dice with those from the pool, against its
    // modified target; nothing without a test.
    std::optional<dice::TestEntries> oddsEntries() const;
    // Shows the odds of the test shown, following it as it changes.
    void showOdds();
    // Writes the character shown to a JSON file; why not, when it could not.
    std::optional<QString> exportTo(const QString& path);
    // Adds the character of a JSON file and shows it; why not, when the file is refused, and
    // then nothing kept changes.
    std::optional<QString> importFrom(const QString& path);
    // The character shown, or none.
    const Character* current() const;
    // The spends the roll log holds (the journal of the pools), applied to the characters that
    // have not taken them yet once the store has given its characters; kept at once.
    void applyLoggedSpends(const QList<PoolSpend>& spends);
    // The spends of the presses a log gave back.
    static QList<PoolSpend> spendsIn(const std::vector<LoggedPress>& presses);
    // While the log has not yet kept the last roll, no change is kept either: a spend is never
    // kept before its roll. Released, what changed meanwhile is kept.
    void holdChangesForLog(bool held);
    // "4 + 2 − 2 = 4" for the test shown.
    QString targetText() const;
    // "4 + 2 − 2": the base and the modifiers that count.
    QString sumText() const;

signals:
    // A roll, before it is shown or announced; the dice are valid during the call alone.
    void pressRolled(const PressRecord& press);

private:
    void showCharacters(const QList<Character>& characters);
    void pick(int index);
    void pickTest(int row);
    void showSheet();
    void showTest();
    void showPoolPicker();
    void showTarget(bool announced);
    void showStatus();
    void showEmptyHint();
    void keep();
    // The spend of a roll, in its facts and noted by the character.
    QJsonObject spendOf(Character& c, const QString& pool, int dice, int karma);
    void sheetChanged();
    void testChanged();
    void newCharacter();
    void addTest();
    void removeTest();
    void addModifier(bool standing);
    void removeModifier(bool standing);
    void addPool();
    void removePool();
    void newTurn();
    void rollTest();
    void rerollWithKarma();
    void rollInitiative();
    void importCharacter();
    void exportCharacter();
    void tell(const QString& line);
    void announce(const QString& summary);
    void nameCombo(QComboBox* combo, const QString& name);
    void focusLeft(QWidget* old);
    // A view that takes the focus is read at its current item.
    void focusCame(QWidget* now);
    // Runs a dialog, then gives the focus back to the control that had it.
    void withFocusKept(const std::function<void()>& dialog);
    Character* editing();
    NamedTest* editingTest();
    Pool* pickedPool();
    std::vector<int> modifiersOn() const;

    std::unique_ptr<Ui::CharacterWindow> m_ui;
    CharacterStore& m_store;
    dice::UniformSource& m_source;
    TestListModel* m_tests;
    ModifierModel* m_modifiers;
    ModifierModel* m_standing;
    PoolModel* m_pools;
    QList<Character> m_characters;
    int m_current = -1;
    int m_test = -1;
    // Tickets of new characters not yet given an id by the store.
    quint64 m_nextTicket = 1;
    // The last press of a named test, while it can be re-rolled with Karma.
    struct LastPress {
        int character = -1;
        int test = -1;
        dice::Number target = 0;
        int rerolls = 0;
        std::int64_t successes = 0;
        QJsonObject entries;
    };
    std::optional<LastPress> m_last;
    bool m_showing = false;
    // Controls that carry an announcement, which is spoken once: it goes when they lose the
    // focus, so that coming back to them does not read it again.
    QList<QPointer<QWidget>> m_announced;
    QMetaObject::Connection m_focusWatch;
    // From a dialog's end until the focus is given back (withFocusKept).
    bool m_focusReturning = false;
    // What the last import cleaned in the names of its file.
    QString m_imported;
    bool m_loaded = false;
    QList<PoolSpend> m_spendsToApply;
    bool m_heldForLog = false;
    bool m_changedWhileHeld = false;
    QPointer<OddsWindow> m_odds;
};
