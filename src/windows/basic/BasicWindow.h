#pragma once

#include "RollWindow.h"

#include <memory>

namespace dice {
class UniformSource;
}
namespace Ui {
class BasicWindow;
}

// Basic Shadowrun rolls: a number of six-sided dice by the rule of six against a target,
// listing every die and counting the successes.
class BasicWindow : public RollWindow {
    Q_OBJECT

public:
    explicit BasicWindow(dice::UniformSource& source);
    ~BasicWindow() override;

private:
    void roll();
    void clearAll() override;

    std::unique_ptr<Ui::BasicWindow> m_ui;
    dice::UniformSource& m_source;
};
