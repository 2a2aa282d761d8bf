// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The first switch from one month to the year: from the View item's command
// to the end of the window's first paint after it (the next turn of the
// event loop), in a process whose one-month window is up. `tarvelia` picks
// "Год" in Tarvelia's window as a user does; `stock` is the plain Qt way of
// the same: a main window with the same menu bar and one stock
// QCalendarWidget, which the item turns into twelve, four by three, one a
// month. Prints one JSON line: wall and CPU milliseconds. Under
// valgrind --tool=callgrind --collect-atstart=no only that span is counted.
#include "app/ApplicationStart.h"
#include "app/DeferredIconStyle.h"
#include "app/FontSetup.h"
#include "app/WindowIcon.h"
#include "bench/TimedSpan.h"
#include "calendar_window/Form1.h"
#include "tests/support/FakeServices.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Times the span from the item's command to the first turn of the event
// loop after the window's first paint, then ends the program.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) : window_(window) { }

    void run(QAction *item)
    {
        qApp->installEventFilter(this);
        span_.start();
        CALLGRIND_TOGGLE_COLLECT;
        item->trigger();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(object);
        if (widget && widget->window() == window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                CALLGRIND_TOGGLE_COLLECT;
                span_.print();
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *window_;
    bench::TimedSpan span_;
    bool painted_ = false;
};

// Picks the item once the window has drawn and start-up has settled.
void switchAfterStartUp(QWidget *window, QAction *item)
{
    QTimer::singleShot(300, window, [window, item] { (new FirstPaint(window))->run(item); });
}

} // namespace

int main(int argc, char *argv[])
{
    const bool stock = argc > 1 && std::strcmp(argv[1], "stock") == 0;
    int qtArgc = 1;
    std::optional<QApplication> application;
    if (stock)
        application.emplace(qtArgc, argv);
    else
        makeApplication(application, qtArgc, argv); // as the program starts
    if (stock) {
        QMainWindow window;
        QAction *year = nullptr;
        for (const char *title : {"Вид", "Сервис", "Справка"}) {
            QAction *item = window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Год"));
            year = year ? year : item;
        }
        auto *months = new QWidget;
        auto *grid = new QGridLayout(months);
        auto *first = new QCalendarWidget;
        first->setSelectedDate(QDate(2026, 12, 22));
        grid->addWidget(first, 0, 0);
        window.setCentralWidget(months);
        QObject::connect(year, &QAction::triggered, &window, [&window, grid] {
            for (int month = 1; month < 12; ++month) {
                auto *calendar = new QCalendarWidget;
                const QDate shown = QDate(2026, 12, 1).addMonths(month);
                calendar->setCurrentPage(shown.year(), shown.month());
                grid->addWidget(calendar, month / 4, month % 4);
            }
            window.adjustSize();
        });
        window.show();
        switchAfterStartUp(&window, year);
        return QApplication::exec();
    }
    // As app/main.cpp sets the program up.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(windowIcon());
    registerFontSubstitutions();
    fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
    Form1 window(fakes.services);
    window.show();
    switchAfterStartUp(&window, window.findChild<QAction *>(QStringLiteral("M12")));
    return QApplication::exec();
}
