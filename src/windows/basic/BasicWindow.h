#pragma once

#include "BasicRoll.h"
#include "Dice.h"
#include "RollWindow.h"

#include <memory>
#include <optional>

namespace dice {
class UniformSource;
}
namespace Ui {
class BasicWindow;
}

// Basic Shadowrun rolls: a number of six-sided dice by the rule of six against a target,
// listing every die and counting the successes. The failures of the last press can be rolled
// again.
class BasicWindow : public RollWindow {
    Q_OBJECT

public:
    explicit BasicWindow(dice::UniformSource& source);
    ~BasicWindow() override;

    std::optional<dice::TestEntries> oddsEntries() const override;

private:
    void roll();
    void rerollFailures() override;
    void clearAll() override;
    // Shows the list's dice and their successes, once the press was told of.
    // A re-roll's present gives which dice it rolled again.
    void present(std::int64_t successes, const std::optional<QByteArray>& rolledAgain);

    std::unique_ptr<Ui::BasicWindow> m_ui;
    dice::UniformSource& m_source;
    // The target of the dice in the list, while their failures can be rolled again.
    std::optional<dice::Number> m_target;
    dice::BasicEntries m_entries;
    // The successes shown, which a re-roll adds to.
    std::int64_t m_successes = 0;
};
