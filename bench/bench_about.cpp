// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The first About window drawn: from the Help item's command to the end of
// the dialog's first paint (the next turn of its event loop), in a process
// whose main window is up. `tarvelia` opens Tarvelia's own window as the
// program does; `stock` opens a stock QDialog with the same controls, texts,
// fonts and picture, built the plain Qt way, over a bare main window with
// the same menu bar. Prints one JSON line: wall and CPU milliseconds. Under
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
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

QFont bold(const char *family, double points, bool italic = false, bool underline = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The About window's controls in their places (pixels at 96 DPI), made of
// stock widgets: what any Qt program would write for it.
void openStockAbout(QWidget *owner)
{
    QDialog dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("stockAbout"));
    dialog.setWindowTitle(QStringLiteral("О программе Tarvelia"));
    QPalette green = dialog.palette();
    green.setColor(QPalette::Window, QColor(128, 255, 128));
    green.setColor(QPalette::WindowText, Qt::black);
    dialog.setPalette(green);
    dialog.setAutoFillBackground(true);
    dialog.setFixedSize(382, 153);

    auto *picture = new QLabel(&dialog);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(2);
    picture->setPixmap(QPixmap(QStringLiteral(":/about/picture.gif")));
    picture->setGeometry(8, 8, 44, 34);
    auto button = [&](const QString &caption, QRect place) {
        auto *b = new QPushButton(caption, &dialog);
        b->setFont(bold("Liberation Sans", 9.75));
        b->setGeometry(place);
        return b;
    };
    button(QStringLiteral("OK"), {248, 88, 124, 23})->setDefault(true);
    button(QStringLiteral("&System Info..."), {248, 120, 123, 23});
    for (const int y : {64, 80}) {
        auto *line = new QFrame(&dialog);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(8, y, 368, 2);
    }
    auto label = [&](const QString &text, QRect place, const QFont &font) {
        auto *l = new QLabel(text, &dialog);
        l->setFont(font);
        l->setGeometry(place);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    label(QStringLiteral("https://tarvelia.example/."), {8, 88, 227, 22}, bold("Liberation Serif", 12, false, true));
    label(QStringLiteral("Tarvelia"), {72, 8, 259, 24}, bold("Liberation Serif", 14.25, true, true));
    label(QStringLiteral("Version 1.0.0"), {80, 40, 259, 23}, bold("Liberation Serif", 12, true, true));
    label(QStringLiteral("mailto:hello@tarvelia.example"), {8, 120, 225, 23}, bold("Liberation Serif", 12));
    dialog.exec();
}

// Times the span from `open` to the first turn of the event loop after a
// dialog's first paint, then closes the dialog.
class FirstPaint : public QObject {
public:
    void start()
    {
        span_.start();
        CALLGRIND_TOGGLE_COLLECT;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(object);
        if (dialog && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, dialog, [this, dialog] {
                CALLGRIND_TOGGLE_COLLECT;
                span_.print();
                std::fflush(stdout);
                dialog->done(0);
            });
        }
        return false;
    }

private:
    bench::TimedSpan span_;
    bool painted_ = false;
};

// Opens the About window once the main window has drawn and start-up has
// settled, then ends the program.
void openAfterStartUp(QWidget *window, std::function<void()> open)
{
    QTimer::singleShot(300, window, [open = std::move(open)] {
        auto *timing = new FirstPaint;
        qApp->installEventFilter(timing);
        timing->start();
        open();
        QCoreApplication::quit();
    });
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
        QAction *about = nullptr;
        for (const char *title : {"Вид", "Сервис", "Справка"})
            about = window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("О программе"));
        window.setCentralWidget(new QLabel(QStringLiteral("Декабрь 2026")));
        window.resize(175, 215);
        QObject::connect(about, &QAction::triggered, &window, [&window] { openStockAbout(&window); });
        window.show();
        openAfterStartUp(&window, [about] { about->trigger(); });
        return QApplication::exec();
    }
    // As app/main.cpp sets the program up.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(windowIcon());
    registerFontSubstitutions();
    fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
    Form1 window(fakes.services);
    window.show();
    QAction *about = window.findChild<QAction *>(QStringLiteral("Н2"));
    openAfterStartUp(&window, [about] { about->trigger(); });
    return QApplication::exec();
}
