// Every window as a player sees it: each caption fits its control at whatever scale the screen
// runs and whatever font the desktop sets, texts stay readable in a light and a dark theme and
// when the theme changes, windows show the colours of their state, and right to left they
// are the mirror of their design. The test runs at scales 1, 1.5 and 2, in each language, and
// under qt6ct.
#include "AboutBox.h"
#include "CharacterStore.h"
#include "MenuWindow.h"
#include "RandomSource.h"
#include "RollLog.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"
#include "Translations.h"
#include "WindowTesting.h"
#include "WindowsByName.h"
#include "WrappingControls.h"
#include "character/CharacterWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "table/TableWindow.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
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

// A caption as it is drawn: the ampersand before an access key is not.
QString drawn(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption[i];
    }
    return shown;
}

// The captions of a window that do not fit their controls. A label that wraps may take as many
// lines as its height holds; any other caption must fit on its one line. Wrapping buttons and
// check boxes draw their captions on as many lines as they need.
QStringList captionsCutOff(QWidget* window) {
    window->show();
    // A platform theme sets its own fonts and colours once the event loop runs.
    QCoreApplication::processEvents();
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QSize needed = label->wordWrap()
                                 ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        // A wrapped label can be no narrower than its longest word, as it is drawn: with a
        // buddy, its access key underlined and without the ampersand.
        const QString text = label->buddy() ? drawn(label->text()) : label->text();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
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

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it, from
// 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of most pixels of a picture: a window's ground.
// The colour most of a picture has, leaving out one (the fields' own base, which takes most
// of a window whose result list is large under Windows' style).
QRgb mostCommonColour(const QImage& picture, QColor leftOut = QColor()) {
    QHash<QRgb, int> counts;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            if (!leftOut.isValid() || rgb.pixel(x, y) != leftOut.rgb()) {
                ++counts[rgb.pixel(x, y)];
            }
        }
    }
    return std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Every text of the main menu can be read on what it stands on: 4.5:1 at least.
void verifyReadable(const MenuWindow& menu) {
    for (const QLabel* label : menu.findChildren<QLabel*>()) {
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor ground = label->palette().color(label->backgroundRole());
        const double ratio = contrast(text, ground);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1 (%3 on %4)")
                                              .arg(label->objectName())
                                              .arg(ratio, 0, 'f', 1)
                                              .arg(text.name(), ground.name())));
    }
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

    // Under a desktop that sets up Qt with qt6ct (the look tests run once that way), the
    // theme is really in force: it replaced the application font with its own.
    void platformThemeInForce() {
        const QByteArray theme = qgetenv("KESTROVANE_LOOK_THEME");
        if (theme.isEmpty()) {
            QSKIP("Run without a platform theme of its own.");
        }
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Serif"));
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

    // A window draws itself in the colours of its state: active while it has the focus,
    // inactive once another window has it, under a theme whose two differ (as qt6ct's do).
    void windowsDrawInTheColoursOfTheirState_data() { captionsFit_data(); }
    void windowsDrawInTheColoursOfTheirState() {
        QFETCH(QString, window);
        const QPalette before = QApplication::palette();
        QPalette twoStates = before;
        twoStates.setColor(QPalette::Active, QPalette::Window, QColor(0xe8, 0xe8, 0xe0));
        twoStates.setColor(QPalette::Inactive, QPalette::Window, QColor(0xc8, 0xd0, 0xd8));
        QApplication::setPalette(twoStates);
        ScriptedSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(window, source);
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        const QColor base = twoStates.color(QPalette::Base);
        const QRgb active = mostCommonColour(shown->grab().toImage(), base);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QRgb inactive = mostCommonColour(shown->grab().toImage(), base);
        QApplication::setPalette(before);
        QCOMPARE(QColor(active), twoStates.color(QPalette::Active, QPalette::Window));
        QCOMPARE(QColor(inactive), twoStates.color(QPalette::Inactive, QPalette::Window));
    }

    // Right to left, every window is the mirror of its design: every caption still fits, and
    // a caption stays where it is drawn when the pointer comes over its control.
    void rightToLeftCaptionsFitAndStay_data() { captionsFit_data(); }
    void rightToLeftCaptionsFitAndStay() {
        QFETCH(QString, window);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        ScriptedSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(window, source);
        const QStringList cut = captionsCutOff(shown.get());
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QStringList moved;
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
                continue;
            }
            const auto caption = [button] {
                QStyleOptionButton option;
                option.initFrom(button);
                const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)
                                                        ? QStyle::SE_CheckBoxContents
                                                        : QStyle::SE_RadioButtonContents;
                return button->grab(button->style()->subElementRect(contents, &option, button))
                    .toImage();
            };
            const QImage away = caption();
            QTest::mouseMove(button);
            QApplication::processEvents();
            if (caption() != away) {
                moved << button->objectName();
            }
            QTest::mouseMove(shown.get(), QPoint(0, 0));
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
    }

    // A caption that the program changes shows its new text at once, as it would on any label.
    void aChangedCaptionShowsItsNewText() {
        ScriptedSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(QStringLiteral("basic"), source);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        auto* heading = child<QLabel>(shown.get(), "lblSuccesses");
        const QImage before = heading->grab().toImage();
        const QString text = heading->text();
        heading->setText(QStringLiteral("Num"));
        const QImage after = heading->grab().toImage();
        heading->setText(text);
        QVERIFY(after != before);
        QCOMPARE(heading->grab().toImage(), before);
    }

    // Every text of the main menu stands out from what it stands on, in a light theme and in
    // a dark one.
    void menuTextsContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << darkPalette();
    }
    void menuTextsContrast() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        {
            MenuWindow menu;
            verifyReadable(menu);
        }
        QApplication::setPalette(before);
    }

    // The Odds and Roll Log windows fit a 1366 x 768 screen and draw in the theme's colours,
    // their chart too, dark or light, and when the theme changes while they are open.
    void newWindowsFitAndFollowTheTheme() {
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        dice::RandomSource source(1);
        std::unique_ptr<RollWindow> basic(createRollWindow(RollWindowKind::Basic, source));
        auto* odds = new OddsWindow(*basic);
        RollLogWindow logWindow(log);
        CharacterStore characters(dir.filePath(QStringLiteral("characters.sqlite")));
        CharacterWindow characterWindow(characters, source);
        SecretStore secrets(QStringLiteral("Kestrovane test"));
        TableSender sender;
        TablePosting posting(log, secrets, sender);
        TableWindow tableWindow(posting);
        const QPalette light = QApplication::palette();
        for (QWidget* window :
             {static_cast<QWidget*>(odds), static_cast<QWidget*>(&logWindow),
              static_cast<QWidget*>(&characterWindow), static_cast<QWidget*>(&tableWindow)}) {
            window->show();
            // In the screen's own pixels, up to a scale of 1.5; a screen scaled further is a
            // larger one.
            const qreal scale = std::min<qreal>(window->devicePixelRatioF(), 1.5);
            const QSizeF size = QSizeF(window->frameGeometry().size()) * scale;
            QVERIFY2(size.width() <= 1366 && size.height() <= 768 - 40,
                     qPrintable(QStringLiteral("%1: %2 x %3")
                                    .arg(window->objectName())
                                    .arg(size.width())
                                    .arg(size.height())));
            // Every button within the window's own height.
            for (const QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->isVisibleTo(window)) {
                    QVERIFY(button->mapTo(window, QPoint(0, button->height())).y() <=
                            window->height());
                }
            }
        }
        auto* chart = child<QChartView>(odds, "chtOdds")->chart();
        for (const QPalette& palette : {darkPalette(), light}) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            QCOMPARE(chart->backgroundBrush().color(), odds->palette().base().color());
            QCOMPARE(chart->axes().constFirst()->labelsBrush().color(),
                     odds->palette().text().color());
        }
    }

    // A character in play, with the pools a new character gets, named in the language: the
    // Character window fits a 1366 x 768 screen at a scale of 1.5, every caption fits, and
    // the pool picker shows each pool with what is left of it whole.
    void theCharacterWindowFitsWithItsPools_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("left");
        QTest::newRow("full") << 6 << 6;
        QTest::newRow("one die left") << 6 << 1;
        QTest::newRow("the largest pools")
            << characterlimits::PoolSize << characterlimits::PoolSize;
    }
    void theCharacterWindowFitsWithItsPools() {
        QFETCH(int, size);
        QFETCH(int, left);
        QTemporaryDir dir;
        CharacterStore store(dir.filePath(QStringLiteral("characters.sqlite")));
        Character kestrel;
        kestrel.name = QStringLiteral("Kestrel");
        kestrel.standing = {{QStringLiteral("Moderate wound"), 2, true}};
        kestrel.tests = {
            {QStringLiteral("Pistols"), 6, 4, {{QStringLiteral("Smartlink"), -2, true}}}};
        kestrel.pools = {{QCoreApplication::translate("CharacterWindow", "Combat Pool"), size, left,
                          true, Pool::Kind::Combat},
                         {QCoreApplication::translate("CharacterWindow", "Karma Pool"), size, left,
                          false, Pool::Kind::Karma}};
        store.save(kestrel);
        QVERIFY(store.flush());
        ScriptedSource source;
        CharacterWindow window(store, source);
        window.show();
        QTRY_VERIFY(!window.characters().isEmpty());
        const QStringList cut = captionsCutOff(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        const qreal scale = std::min<qreal>(window.devicePixelRatioF(), 1.5);
        const QSizeF onScreen = QSizeF(window.frameGeometry().size()) * scale;
        QVERIFY2(
            onScreen.width() <= 1366 && onScreen.height() <= 768 - 40,
            qPrintable(QStringLiteral("%1 x %2").arg(onScreen.width()).arg(onScreen.height())));

        auto* picker = child<QComboBox>(&window, "cboPool");
        QCOMPARE(picker->count(), kestrel.pools.size());
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.frame = picker->hasFrame();
        const QRect field = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, picker);
        for (int i = 0; i < picker->count(); ++i) {
            const QString item = picker->itemText(i);
            QVERIFY2(item.contains(QLocale().toString(left)), qPrintable(item));
            // The style draws the text a pixel in from each side of the field.
            const int needed = picker->fontMetrics().horizontalAdvance(item) + 2;
            QVERIFY2(
                needed <= field.width(),
                qPrintable(
                    QStringLiteral("%1 needs %2 in %3").arg(item).arg(needed).arg(field.width())));
        }
    }

    // The theme changes while the main menu is open: to dark and back, the texts follow.
    void menuTextsFollowTheTheme() {
        const QPalette light = QApplication::style()->standardPalette();
        const QPalette before = QApplication::palette();
        QApplication::setPalette(light);
        MenuWindow menu;
        menu.show();
        for (const QPalette& palette : {darkPalette(), light}) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            verifyReadable(menu);
            if (QTest::currentTestFailed()) {
                break;
            }
        }
        QApplication::setPalette(before);
    }

    // The desktop's platform theme, or the desktop itself, may set another application font
    // once the windows are up: every window keeps the fonts of its design.
    void captionsFitAfterTheDesktopFontChanges_data() { captionsFit_data(); }
    void captionsFitAfterTheDesktopFontChanges() {
        QFETCH(QString, window);
        ScriptedSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(window, source);
        shown->show();
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 14));
        QCoreApplication::processEvents();
        const QStringList cut = captionsCutOff(shown.get());
        const QFont kept = shown->font();
        QApplication::setFont(before);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QCOMPARE(kept.family(), appearance::designFont(8.25).family());
        QCOMPARE(kept.pointSizeF(), 8.25);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
