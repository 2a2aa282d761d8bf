// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// A report drawn: from the Service item's command to the end of the
// report box's first paint (the next turn of its event loop), in a process
// whose main window is up and idle. `tarvelia` opens the first report as
// the program does (Сервис → по сей день, the program's own services);
// `stock` opens QMessageBox::information over a stock QMainWindow with the
// same menu bar that paid for nothing before it. With `second`, one report
// is opened and closed first and the next one is timed. Prints one JSON
// line: wall and CPU milliseconds. Under valgrind --tool=callgrind
// --collect-atstart=no only that span is counted.
#include "app/ApplicationStart.h"
#include "app/DeferredIconStyle.h"
#include "app/FontSetup.h"
#include "app/WindowIcon.h"
#include "bench/TimedSpan.h"
#include "calendar_window/Form1.h"
#include "platform/DesktopServices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// Closes each report box at the first turn of its event loop after its
// first paint; the timed one's span ends there.
class Reports : public QObject {
public:
    explicit Reports(int untimed) : untimed_(untimed) { }

    void timeNext()
    {
        span_.start();
        CALLGRIND_TOGGLE_COLLECT;
    }

    bool timing() const { return opened_ >= untimed_; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(object);
        if (box && event->type() == QEvent::Paint && box != painted_) {
            painted_ = box;
            const bool timed = timing();
            ++opened_;
            QTimer::singleShot(0, box, [this, box, timed] {
                if (timed) {
                    CALLGRIND_TOGGLE_COLLECT;
                    span_.print();
                    std::fflush(stdout);
                }
                painted_ = nullptr; // the next box may take this one's place in memory
                box->done(0);
            });
        }
        return false;
    }

private:
    const int untimed_;
    int opened_ = 0;
    const QMessageBox *painted_ = nullptr;
    bench::TimedSpan span_;
};

// Opens the reports once the main window has drawn and start-up has
// settled, then ends the program.
void openAfterStartUp(QWidget *window, int untimed, std::function<void()> open)
{
    QTimer::singleShot(1500, window, [untimed, open = std::move(open)] {
        auto *reports = new Reports(untimed);
        qApp->installEventFilter(reports);
        for (int i = 0; i < untimed; ++i)
            open();
        reports->timeNext();
        open();
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    const bool stock = argc > 1 && std::strcmp(argv[1], "stock") == 0;
    const int untimed = argc > 2 && std::strcmp(argv[2], "second") == 0 ? 1 : 0;
    if (stock) {
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        QMainWindow window;
        QAction *report = nullptr;
        for (const char *title : {"Вид", "Сервис", "Справка"})
            report = window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("по сей день"));
        window.setCentralWidget(new QLabel(QStringLiteral("Декабрь 2026")));
        window.resize(175, 215);
        QObject::connect(report, &QAction::triggered, &window, [&window] {
            QMessageBox::information(&window, QStringLiteral("Tarvelia"),
                                     QStringLiteral("С 22.12.2026 по сей день прошло 0 лет, 0 месяцев и 0 дней."));
        });
        window.show();
        openAfterStartUp(&window, untimed, [report] { report->trigger(); });
        return QApplication::exec();
    }
    // As app/main.cpp sets the program up.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvelia"));
    int qtArgc = 1;
    std::optional<QApplication> application;
    makeApplication(application, qtArgc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(windowIcon());
    registerFontSubstitutions();
    useInstalledDesktopFamily();
    const auto desktop = platform::makeDesktopServices();
    Form1 window(desktop->services());
    window.show();
    QAction *report = window.findChild<QAction *>(QStringLiteral("S1"));
    openAfterStartUp(&window, untimed, [report] { report->trigger(); });
    return QApplication::exec();
}
