#pragma once

#include "RollWindow.h"
#include "TestRoll.h"

#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
namespace Ui {
class TestRollWindow;
}

// Special Shadowrun rolls: an opposed test, a success contest, an open test, a success test or
// an initiative roll, picked in "Type of Test". Only the picked test's boxes take typing; every
// other box is disabled and empty.
class TestRollWindow : public RollWindow {
    Q_OBJECT

public:
    explicit TestRollWindow(dice::UniformSource& source);
    ~TestRollWindow() override;

    dice::TestKind selectedTest() const;
    std::optional<dice::TestEntries> oddsEntries() const override;

private:
    struct TestControls {
        dice::TestKind test;
        QRadioButton* option;
        // In the order the test reads them.
        std::vector<QLineEdit*> entries;
    };

    void selectTest(dice::TestKind test);
    void giveTabFocusTo(dice::TestKind test);
    std::optional<dice::TestEntries> readEntries() const;
    void roll();
    void rerollFailures() override;
    void clearAll() override;
    const TestControls& controlsOf(dice::TestKind test) const;
    // What the press's entries were, for the log.
    // Tells of the press, then shows the success test's successes or another test's message.
    // A re-roll's present gives which dice it rolled again.
    void present(const dice::TestEntries& entries, const dice::TestFindings& found,
                 const std::optional<QByteArray>& rolledAgain);

    std::unique_ptr<Ui::TestRollWindow> m_ui;
    dice::UniformSource& m_source;
    // Each test with its option and boxes; every box belongs to one test.
    std::vector<TestControls> m_tests;
    // The success test in the list, while its failures can be rolled again.
    std::optional<dice::TestEntries> m_rerollable;
    // The successes shown, which a re-roll adds to.
    std::int64_t m_successes = 0;
};
