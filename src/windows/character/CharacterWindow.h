#pragma once

#include "Character.h"
#include "PressRecord.h"
#include "TestRoll.h"

#include <QPointer>

#include <QWidget>

#include <memory>
#include <optional>

class CharacterStore;
class OddsWindow;
class QTableWidget;
namespace dice {
class UniformSource;
}
namespace Ui {
class CharacterWindow;
}

// A character at hand: its named tests with their modifiers, rolled in the window under the
// rule of six with dice added from its pools; the standing modifiers of every test; pools
// spent and refreshed; Karma re-rolls at their price; initiative and the passes it acts in.
// Every change is kept by the store; every roll is told of (pressRolled) before it is shown.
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
    // "4 + 2 - 2 = 4" for the test shown.
    QString targetText() const;

signals:
    // A roll, before it is shown or announced; the dice are valid during the call alone.
    void pressRolled(const PressRecord& press);

private:
    void showCharacters(const QList<Character>& characters);
    void pick(int index);
    void pickTest(int row);
    void showSheet();
    void showTest();
    void showPools();
    void showStatus();
    void fillModifiers(QTableWidget* table, const QList<Modifier>& modifiers);
    void readModifiers(QTableWidget* table, QList<Modifier>& modifiers);
    void changed();
    void newCharacter();
    void addTest();
    void removeTest();
    void addModifier(bool standing);
    void removeModifier(bool standing);
    void addPool();
    void newTurn();
    void rollTest();
    void rerollWithKarma();
    void rollInitiative();
    void importCharacter();
    void exportCharacter();
    void announce(const QString& summary);
    Character* editing();
    NamedTest* editingTest();
    std::vector<int> modifiersOn() const;

    std::unique_ptr<Ui::CharacterWindow> m_ui;
    CharacterStore& m_store;
    dice::UniformSource& m_source;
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
    QPointer<OddsWindow> m_odds;
};
