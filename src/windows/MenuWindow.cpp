#include "MenuWindow.h"

#include "Appearance.h"
#include "KestrovaneBuild.h"
#include "WindowChrome.h"
#include "ui_MenuWindow.h"

#include <QCloseEvent>

using appearance::designFont;
using appearance::FontStyle;

MenuWindow::MenuWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MenuWindow>()) {
    m_ui->setupUi(this);
    // The design's title, blank at its end included.
    const QString title = QString::fromLatin1(kestrovane::Title) + QLatin1Char(' ');
    setWindowTitle(title);
    m_ui->lblTitle->setText(title);
    m_ui->lblTitle->setFont(designFont(24, FontStyle::Bold | FontStyle::Italic));
    m_ui->lblVersion->setFont(designFont(9.75));
    m_ui->lblVersion->setText(tr("Version %1").arg(QString::fromUtf8(kestrovane::Version)));
    m_ui->lblAuthor->setFont(designFont(12));
    m_ui->lblLicense->setFont(designFont(9.75));
    m_ui->lblLicense->setText(
        tr("Kestrovane is freeware: share it freely, but never sell it. Write to %1")
            .arg(QString::fromUtf8(kestrovane::ContactEmail)));
    followTheme();
    // The notice lies under the Quit button, which is drawn in front of it.
    m_ui->cmdExit->raise();
    // The Edit menu is there but can never be opened.
    m_ui->mnuEdit->menuAction()->setEnabled(false);

    connect(m_ui->cmdBasic, &QPushButton::clicked, this,
            [this] { emit rollWindowRequested(RollWindowKind::Basic); });
    connect(m_ui->cmdSpecial, &QPushButton::clicked, this,
            [this] { emit rollWindowRequested(RollWindowKind::Special); });
    connect(m_ui->cmdNormal, &QPushButton::clicked, this,
            [this] { emit rollWindowRequested(RollWindowKind::Normal); });
    connect(m_ui->cmdExit, &QPushButton::clicked, this, &MenuWindow::exitRequested);
    connect(m_ui->mnuExit, &QAction::triggered, this, &MenuWindow::exitRequested);
    connect(m_ui->mnuAbout, &QAction::triggered, this, &MenuWindow::aboutRequested);

    applyWindowChrome(this);
    m_ui->cmdBasic->setFocus();
}

MenuWindow::~MenuWindow() = default;

void MenuWindow::comeBack() {
    show();
    raise();
    activateWindow();
    m_ui->cmdBasic->setFocus();
}

void MenuWindow::followTheme() {
    // The design writes these two in black; on a dark theme's window colour black cannot be
    // read, and there they take the theme's own text colour.
    const bool lightWindow = palette().color(QPalette::Window).lightness() >= 128;
    for (QLabel* label : {m_ui->lblAuthor, m_ui->lblLicense}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText,
                      lightWindow ? QColor(Qt::black) : palette().color(QPalette::WindowText));
        label->setPalette(text);
    }
}

void MenuWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        followTheme();
    }
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    emit exitRequested();
    event->accept();
}
