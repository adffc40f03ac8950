#include "WindowNavigator.h"

#include "AboutBox.h"
#include "Companions.h"
#include "MenuWindow.h"
#include "RollWindow.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>

#include <QLoggingCategory>
#include <algorithm>
#include <functional>

// Every move between windows, for a report of what a player did: off unless asked for with
// QT_LOGGING_RULES="kestrovane.navigation.info=true".
Q_LOGGING_CATEGORY(lcNavigation, "kestrovane.navigation", QtWarningMsg)

namespace {

// Calls then once a window's first paint is on the screen: a turn of the event loop after the
// window is painted, the paint's flush to the screen being in the same turn as the paint. A
// timer started as the window is shown would come sooner, before the window system has asked
// for the paint. Nothing is called for a window gone before then.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

void afterFirstPaint(QWidget* window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

} // namespace

WindowNavigator::WindowNavigator(RollWindowFactory createRollWindow, ProgramEnd endProgram,
                                 CompanionsSource companions)
    : m_createRollWindow(std::move(createRollWindow))
    , m_endProgram(endProgram ? std::move(endProgram) : [] { QCoreApplication::exit(0); })
    , m_companionsSource(std::move(companions)) {}

WindowNavigator::~WindowNavigator() {
    // None is owned by another window; deleting one raises no unload.
    delete m_rollWindow.data();
    delete m_about.data();
    delete m_logWindow.data();
    delete m_characterWindow.data();
    delete m_tableWindow.data();
    delete m_statisticsWindow.data();
}

Companions* WindowNavigator::companions() {
    // The flag is set before the source is called and stays set on failure, so a failed load is
    // not repeated at every press.
    if (!m_companionsAsked) {
        m_companionsAsked = true;
        if (m_companionsSource) {
            m_companions = m_companionsSource();
        }
    }
    return m_companions.get();
}

void WindowNavigator::logPressesOf(RollWindow* window) {
    if (m_companionsSource) {
        // Direct: the press is committed before the window shows it.
        connect(
            window, &RollWindow::pressRolled, this,
            [this](const PressRecord& press) {
                if (Companions* kept = companions()) {
                    kept->record(press);
                }
            },
            Qt::DirectConnection);
    }
}

// Fills the caller's own pointer with what the given method creates, so one routine serves several
// windows. While the window exists it is reused; once it is destroyed its pointer is null, and the
// next request makes a new one.
void WindowNavigator::showCompanion(QPointer<QWidget>& window, QWidget* (Companions::*create)()) {
    if (m_ended) {
        return;
    }
    if (!window) {
        Companions* made = companions();
        if (!made) {
            return;
        }
        // No owner, like the about box.
        window = (made->*create)();
        // Only a new window is placed; one shown again is not moved from where the player left it.
        placeBesideCurrent(window);
    }
    bringForward(window);
}

QWidget* WindowNavigator::characterWindow() const {
    return m_characterWindow;
}

void WindowNavigator::ShowCharacter() {
    showCompanion(m_characterWindow, &Companions::createCharacterWindow);
}

void WindowNavigator::placeBesideCurrent(QWidget* window) const {
    QWidget* beside = m_rollWindow ? static_cast<QWidget*>(m_rollWindow.data()) : m_menu.get();
    if (beside && beside->isVisible()) {
        placeBeside(window, beside);
    }
}

QWidget* WindowNavigator::tableWindow() const {
    return m_tableWindow;
}

void WindowNavigator::ShowTable() {
    showCompanion(m_tableWindow, &Companions::createTableWindow);
}

QWidget* WindowNavigator::statisticsWindow() const {
    return m_statisticsWindow;
}

void WindowNavigator::ShowStatistics() {
    showCompanion(m_statisticsWindow, &Companions::createStatisticsWindow);
}

QWidget* WindowNavigator::rollLogWindow() const {
    return m_logWindow;
}

RollWindow* WindowNavigator::rollWindow() const {
    return m_rollWindow;
}

AboutBox* WindowNavigator::aboutBox() const {
    return m_about;
}

void WindowNavigator::StartUp() {
    if (m_menu) {
        return;
    }
    m_menu = std::make_unique<MenuWindow>();
    connect(m_menu.get(), &MenuWindow::rollWindowRequested, this, &WindowNavigator::OpenRollWindow);
    connect(m_menu.get(), &MenuWindow::exitRequested, this, &WindowNavigator::EndProgram);
    connect(m_menu.get(), &MenuWindow::aboutRequested, this, &WindowNavigator::ShowAbout);
    m_menu->show();
    qCInfo(lcNavigation) << "Showing" << m_menu->objectName();
}

void WindowNavigator::OpenRollWindow(RollWindowKind kind) {
    if (m_ended || !m_menu || m_rollWindow) {
        return;
    }
    RollWindow* window = m_createRollWindow(kind);
    m_rollWindow = window;
    connect(window, &RollWindow::leaveRequested, this, [this, window] { LeaveRollWindow(window); });
    connect(window, &RollWindow::unloaded, this, [this, window] { RollWindowUnloaded(window); });
    connect(window, &RollWindow::exitRequested, this, &WindowNavigator::EndProgram);
    connect(window, &RollWindow::aboutRequested, this, &WindowNavigator::ShowAbout);
    logPressesOf(window);
    connect(window, &RollWindow::logRequested, this, &WindowNavigator::ShowRollLog);
    connect(window, &RollWindow::characterRequested, this, &WindowNavigator::ShowCharacter);
    connect(window, &RollWindow::tableRequested, this, &WindowNavigator::ShowTable);
    connect(window, &RollWindow::statisticsRequested, this, &WindowNavigator::ShowStatistics);
    connect(window, &RollWindow::oddsRequested, this, [this, window] { ShowOdds(window); });
    // The roll window is on screen before the main menu leaves it.
    window->show();
    m_menu->hide();
    qCInfo(lcNavigation) << "Showing" << window->objectName();
    // The companions come while the player looks at the new window, so that neither the
    // window's first paint nor its first press waits for their libraries.
    if (m_companionsSource && !m_companionsAsked) {
        afterFirstPaint(window, [this] {
            if (!m_ended) {
                companions();
            }
        });
    }
}

// Only asks the window to close; the way back to the menu runs through its unloaded signal and
// RollWindowUnloaded().
void WindowNavigator::LeaveRollWindow(RollWindow* window) {
    if (window) {
        window->close();
    }
}

void WindowNavigator::RollWindowUnloaded(RollWindow* window) {
    if (m_ended || window != m_rollWindow) {
        return;
    }
    // Clearing this lets OpenRollWindow() accept the next choice, and a repeated signal from the
    // old window no longer matches.
    m_rollWindow = nullptr;
    m_menu->comeBack();
    qCInfo(lcNavigation) << "Showing" << m_menu->objectName() << "again";
}

void WindowNavigator::ShowAbout() {
    if (m_ended) {
        return;
    }
    if (!m_about) {
        // No owner: it stays beside whichever window is on screen.
        m_about = new AboutBox();
    }
    bringForward(m_about);
}

void WindowNavigator::bringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    qCInfo(lcNavigation) << "Showing" << window->objectName();
}

void WindowNavigator::placeBeside(QWidget* window, const QWidget* beside) {
    // To its right where the screen has room, else to its left, else where it fits.
    const QRect screen = beside->screen()->availableGeometry();
    const QRect anchor = beside->frameGeometry();
    const QSize size = window->size().boundedTo(screen.size());
    constexpr int Gap = 8;
    int x = anchor.right() + Gap;
    // On a screen from 0 to 1919, an anchor from 1000 to 1599 gives 1607; a window 500 wide would
    // reach 2107, so x becomes 1000 - 8 - 500 = 492.
    if (x + size.width() > screen.right()) {
        x = anchor.left() - Gap - size.width();
    }
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow: a window 1920 wide on a screen from 0 to 1919 gives 1919 - 1920 = -1, raised to 0.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() - size.width()));
    const int y = std::clamp(anchor.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - size.height()));
    window->resize(size);
    window->move(x, y);
}

void WindowNavigator::ShowRollLog() {
    showCompanion(m_logWindow, &Companions::createRollLogWindow);
}

void WindowNavigator::ShowOdds(RollWindow* window) {
    if (m_ended || !window || !window->offersOdds()) {
        return;
    }
    // The roll window owns its odds: they go when it does.
    auto* odds = window->findChild<QWidget*>(QStringLiteral("frmOdds"), Qt::FindDirectChildrenOnly);
    if (!odds) {
        Companions* made = companions();
        if (!made) {
            return;
        }
        // The lookup above goes by object name among direct children, so createOddsWindow() has to
        // name its window frmOdds and parent it to the roll window, or each request would make
        // another.
        odds = made->createOddsWindow(*window);
    }
    bringForward(odds);
}

void WindowNavigator::EndProgram() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    qCInfo(lcNavigation) << "Ending the program";
    for (QWidget* window :
         {static_cast<QWidget*>(m_about.data()), static_cast<QWidget*>(m_logWindow.data()),
          static_cast<QWidget*>(m_characterWindow.data()),
          static_cast<QWidget*>(m_tableWindow.data()),
          static_cast<QWidget*>(m_statisticsWindow.data()),
          static_cast<QWidget*>(m_rollWindow.data()), static_cast<QWidget*>(m_menu.get())}) {
        if (window) {
            window->hide();
        }
    }
    m_endProgram();
}
