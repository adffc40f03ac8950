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

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return dark;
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
