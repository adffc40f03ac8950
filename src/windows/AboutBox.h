#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AboutBox;
}

// The about box: product, version, credit, contact and freeware notice. OK hides it; closing
// it deletes it.
class AboutBox : public QWidget {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

private:
    std::unique_ptr<Ui::AboutBox> m_ui;
};
