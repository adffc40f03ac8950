/*
 * Builds the about box from its generated form, then sets the fonts and the texts that depend on
 * the build's constants, and wires the OK button. setupUi has to come before any use of the form's
 * labels and button, because it creates them.
 */
#include "AboutBox.h"

#include "Appearance.h"
#include "KestrovaneBuild.h"
#include "WindowChrome.h"
#include "ui_AboutBox.h"

using appearance::designFont;
using appearance::FontStyle;

AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AboutBox>()) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    setWindowTitle(QString::fromLatin1(kestrovane::Title));

    m_ui->lblVersion->setFont(designFont(12, FontStyle::Bold));
    m_ui->lblVersion->setText(tr("Version: %1 ").arg(QString::fromUtf8(kestrovane::Version)));
    m_ui->lblAuthor->setFont(designFont(9.75, FontStyle::Bold));
    m_ui->lblContact->setFont(designFont(9.75));
    m_ui->lblLic->setFont(designFont(9.75));
    m_ui->lblContact->setText(
        tr(" If you have any suggestions or comments you can send them to me.  Also please send "
           "me any bugs you may find.  I can be reached at %1")
            .arg(QString::fromUtf8(kestrovane::ContactEmail)));
    m_ui->lblLic->setText(
        tr("Kestrovane is freeware. You may copy it and give it away, but you may not sell it."));
    for (QLabel* label : {m_ui->lblVersion, m_ui->lblAuthor, m_ui->lblContact, m_ui->lblLic}) {
        // A label normally lets its parent show through; this makes each paint its own background.
        label->setAutoFillBackground(true);
    }

    // Hiding is not closing, so WA_DeleteOnClose does not act and the box can be shown again.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QWidget::hide);
    applyWindowChrome(this);
    m_ui->cmdOK->setFocus();
}

// Defined here, where Ui::AboutBox is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
AboutBox::~AboutBox() = default;
