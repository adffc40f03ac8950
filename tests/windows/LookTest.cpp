// Every one-line caption fits its control, at whatever scale the screen runs (the test runs
// at scale 1 and 2).
#include "AboutBox.h"
#include "CachingStyle.h"
#include "MenuWindow.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "SeededSource.h"
#include "StillBackdrop.h"
#include "Translations.h"
#include "WindowTesting.h"
#include "WindowsByName.h"
#include "WrappingControls.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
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

// The largest difference of one colour channel between two pictures of the same size, and how
// many pixels differ at all.
struct Apart {
    int most = 0;
    int pixels = 0;
};
Apart apart(const QImage& a, const QImage& b) {
    Apart found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            found.most = std::max(found.most, most);
            found.pixels += most > 0;
        }
    }
    return found;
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
        const Apart found = apart(direct, fromCache);
        QVERIFY2(found.most <= 1, qPrintable(QString::number(found.most)));
        QVERIFY(found.pixels < direct.width() * direct.height() / 100);
    }

    // What reaches the screen, as the platform grabs the window after a repaint, is what the
    // window draws afresh with every caption painting itself: the captions' picture keeps up
    // with presses, Clear All and a change of theme.
    void whatIsOnScreenIsDrawnAfresh_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("step");
        for (const char* window : {"basic", "normal", "special"}) {
            for (const char* step :
                 {"shown", "rolled", "rolled again", "cleared", "dark", "caption changed"}) {
                QTest::addRow("%s %s", window, step) << window << step;
            }
        }
    }
    void whatIsOnScreenIsDrawnAfresh() {
        QFETCH(QString, window);
        QFETCH(QString, step);
        SeededSource source;
        const std::unique_ptr<QWidget> shown = windowNamed(window, source);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        for (QLineEdit* entry : shown->findChildren<QLineEdit*>()) {
            if (entry->isEnabled()) {
                entry->setText(QStringLiteral("30"));
            }
        }
        const QPalette before = QApplication::palette();
        if (step != QLatin1String("shown")) {
            rollButton(shown.get())->click();
        }
        if (step == QLatin1String("rolled again")) {
            rollButton(shown.get())->click();
        } else if (step == QLatin1String("cleared")) {
            child<QAction>(shown.get(), "mnuClear")->trigger();
        } else if (step == QLatin1String("dark")) {
            QApplication::setPalette(darkPalette());
        } else if (step == QLatin1String("caption changed")) {
            const QList<QLabel*> labels = shown->findChildren<QLabel*>();
            const auto still = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
                return !label->updatesEnabled() && !label->text().isEmpty();
            });
            QVERIFY(still != labels.end());
            (*still)->setText((*still)->text() + QStringLiteral(" and more"));
        }
        // A press's lines are on screen with the next repaint; an emptied list's scroll bar
        // leaves, a new theme arrives and a changed caption asks to be laid out with the next
        // turn of the event loop.
        if (step != QLatin1String("rolled") && step != QLatin1String("rolled again")) {
            QApplication::processEvents();
        }
        shown->repaint();
        const QImage onScreen = shown->screen()->grabWindow(shown->winId()).toImage();
        auto* backdrop = shown->findChild<StillBackdrop*>();
        QVERIFY(backdrop);
        backdrop->handBack();
        const QImage afresh = shown->grab().toImage();
        QApplication::setPalette(before);
        if (onScreen.size() != afresh.size()) {
            QSKIP("The platform grabs the window at another scale than it draws it.");
        }
        const Apart found = apart(onScreen.convertToFormat(QImage::Format_RGB32),
                                  afresh.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(
            found.most <= 1,
            qPrintable(
                QStringLiteral("%1 levels apart in %2 pixels").arg(found.most).arg(found.pixels)));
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
