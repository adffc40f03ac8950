#pragma once

#include "NormalRoll.h"
#include "RollWindow.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class ResultList;
namespace Ui {
class NormalWindow;
}

// Normal dice rolls: any mix of d2 to d100 in one press, optionally open-ended on the maximum
// face, with each kind's dice, highest and total and the highest and total of the whole press.
class NormalWindow : public RollWindow {
    Q_OBJECT

public:
    explicit NormalWindow(dice::UniformSource& source);
    ~NormalWindow() override;

private:
    // The controls of one kind of die, in ascending order of sides.
    struct KindControls {
        QLineEdit* count;
        QLabel* highest;
        QLabel* total;
        ResultList* list;
    };

    void roll();
    void clearAll() override;

    std::unique_ptr<Ui::NormalWindow> m_ui;
    dice::UniformSource& m_source;
    std::array<KindControls, dice::NormalKindCount> m_kinds{};
};
