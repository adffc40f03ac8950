#include "RollWindow.h"

#include "WindowChrome.h"
#include "ui_RollWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>

RollWindow::RollWindow(const QString& objectName, const QString& caption,
                       const QString& separatorName)
    : m_frame(std::make_unique<Ui::RollWindow>()) {
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    m_frame->setupUi(this);
    setWindowTitle(caption);
    for (QAction* action : m_frame->mnuFile->actions()) {
        if (action->isSeparator()) {
            action->setObjectName(separatorName);
        }
    }

    connect(m_frame->mnuMenu, &QAction::triggered, this, &RollWindow::leaveRequested);
    connect(m_frame->mnuExit, &QAction::triggered, this, &RollWindow::exitRequested);
    connect(m_frame->mnuAbout, &QAction::triggered, this, &RollWindow::aboutRequested);
    connect(m_frame->mnuClear, &QAction::triggered, this, [this] { clearAll(); });
}

RollWindow::~RollWindow() = default;

void RollWindow::setClientArea(QWidget* client, QAbstractButton* menuButton) {
    setCentralWidget(client);
    connect(menuButton, &QAbstractButton::clicked, this, &RollWindow::leaveRequested);
    applyWindowChrome(this);
    // The first control of the tab order holds the focus when the window opens.
    menuButton->setFocus();
}

void RollWindow::closeEvent(QCloseEvent* event) {
    emit unloaded();
    event->accept();
}
