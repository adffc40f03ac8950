// Every one-line caption fits its control, at whatever scale the screen runs (the test runs
// at scale 1 and 2).
#include "AboutBox.h"
#include "CachingStyle.h"
#include "MenuWindow.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "Translations.h"
#include "WindowTesting.h"
#include "WindowsByName.h"
#include "WrappingControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

QString sizes(const QWidget* control, QSize needed) {
    return QStringLiteral("%1 needs %2x%3 in %4x%5")
        .arg(control->objectName())
        .arg(needed.width())
        .arg(needed.height())
        .arg(control->width())
        .arg(control->height());
}

// The captions of a window that do not fit their controls. A label that wraps may take as many
// lines as its height holds; any other caption must fit on its one line. Wrapping buttons and
// check boxes draw their captions on as many lines as they need.
QStringList captionsCutOff(QWidget* window) {
    window->show();
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QSize needed = label->wordWrap()
                                 ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        // A wrapped label can be no narrower than its longest word.
        const QStringList words = label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int widestWord = 0;
        for (const QString& word : words) {
            widestWord = std::max(widestWord, label->fontMetrics().horizontalAdvance(word));
        }
        if (needed.width() > label->width() || needed.height() > label->height() ||
            widestWord > label->contentsRect().width()) {
            cut << sizes(label, needed);
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<const WrapButton*>(button) || qobject_cast<const WrapCheckBox*>(button) ||
            button->text().isEmpty()) {
            continue;
        }
        // The style's focus frame may overhang a small option; the caption's line may not.
        const QSize needed(button->sizeHint().width(), button->fontMetrics().height());
        if (needed.width() > button->width() || needed.height() > button->height()) {
            cut << sizes(button, needed);
        }
    }
    return cut;
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // In the language of the environment (LANGUAGE), as the program shows it.
    void initTestCase() {
        appearance::apply(*qApp);
        translations::install(*qApp);
    }

    void captionsFit_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main menu") << "menu";
        QTest::newRow("about box") << "about";
        QTest::newRow("Basic") << "basic";
        QTest::newRow("Normal") << "normal";
        QTest::newRow("Special") << "special";
    }
    void captionsFit() {
        QFETCH(QString, window);
        ScriptedSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(window, source);
        const QStringList cut = captionsCutOff(shown.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // Captions drawn from the style's cached pictures look as the style draws them directly:
    // no pixel more than one level apart.
    void cachedCaptionsLookTheSame_data() { captionsFit_data(); }
    void cachedCaptionsLookTheSame() {
        QFETCH(QString, window);
        const auto* cached = qobject_cast<CachingStyle*>(QApplication::style());
        QVERIFY(cached);
        const QString base = cached->baseStyle()->name();
        const auto picture = [&window] {
            ScriptedSource source;
            const std::unique_ptr<QWidget> shown = windowNamed(window, source);
            shown->show();
            return shown->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        picture(); // a caption is drawn from a picture from its second drawing on
        const QImage fromCache = picture();
        const QImage secondTime = picture();
        QApplication::setStyle(QStyleFactory::create(base));
        const QImage direct = picture();
        appearance::apply(*qApp);
        QCOMPARE(secondTime, fromCache);
        QCOMPARE(direct.size(), fromCache.size());
        int apart = 0;
        for (int y = 0; y < direct.height(); ++y) {
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb a = direct.pixel(x, y);
                const QRgb b = fromCache.pixel(x, y);
                const int most =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                QVERIFY2(most <= 1, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                apart += most > 0;
            }
        }
        QVERIFY(apart < direct.width() * direct.height() / 100);
    }

    // Every text of the main menu stands out from what it stands on, in a light theme and in
    // a dark one.
    void menuTextsContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        QTest::newRow("dark") << dark;
    }
    void menuTextsContrast() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        {
            MenuWindow menu;
            for (const QLabel* label : menu.findChildren<QLabel*>()) {
                const QColor text = label->palette().color(label->foregroundRole());
                const QColor ground = label->palette().color(label->backgroundRole());
                QVERIFY2(std::abs(text.lightness() - ground.lightness()) >= 100,
                         qPrintable(label->objectName()));
            }
        }
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
