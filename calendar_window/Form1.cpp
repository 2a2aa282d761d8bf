// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "calendar_window/Form1.h"

#include "about_window/frmAbout.h"
#include "calendar_window/WindowFitter.h"
#include "commands/WindowCommands.h"
#include "controls/MenuBarMoves.h"
#include "controls/MonthView.h"
#include "controls/WidgetTwips.h"
#include "core/Reports.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include <algorithm>

using core::Date;

namespace {

// Where the client area opens, in twips from the top-left corner of the
// primary monitor.
constexpr QPoint kOpeningCorner(1485, 2040);

// Indexes the menu entries carry; their handlers receive and ignore them.
constexpr int kServiceIndex = 2;
constexpr int kHelpIndex = 3;

} // namespace

const std::array<Form1::ViewRow, 5> Form1::kViews{{
    {&Form1::M1, &Form1::M1_Click, "M1", "Месяц", 1, 1},
    {&Form1::M3, &Form1::M3_Click, "M3", "3 месяца", 3, 1},
    {&Form1::M6, &Form1::M6_Click, "M6", "6 месяцев", 3, 2},
    {&Form1::M9, &Form1::M9_Click, "M9", "9 месяцев", 3, 3},
    {&Form1::M12, &Form1::M12_Click, "M12", "Год", 4, 3},
}};

const Form1::ViewRow &Form1::viewRow(QAction *Form1::*item)
{
    return *std::find_if(kViews.begin(), kViews.end(), [item](const ViewRow &row) { return row.item == item; });
}

Form1::Form1(platform::Services &services, QWidget *parent) : QMainWindow(parent), services_(services)
{
    setWindowTitle(QStringLiteral("Календарь"));
    // The window and its menu bar are white whatever the theme, so their
    // texts are pinned to black to stay readable on it. Popup menus and
    // message boxes are windows of their own and follow the theme.
    QPalette white = palette();
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        white.setColor(role, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        white.setColor(role, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    MonthView1 = new controls::MonthView(services_.clock, client);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->move(0, 0);
    connect(MonthView1, &controls::MonthView::DateClick, this, &Form1::MonthView1_DateClick);
    fitter_ = new WindowFitter(*this, *MonthView1);

    buildMenus();
    // The client area lies under the menu bar, so the window opens that much
    // higher. Measuring the bar here loads the fonts before the first show:
    // the window appears in its place rather than jumping there.
    menuBar()->ensurePolished();
    setGeometry(QRect(controls::monitorCorner(nullptr)
                          + QPoint(controls::twipsToPixels(kOpeningCorner.x(), this),
                                   controls::twipsToPixels(kOpeningCorner.y(), this) - fitter_->menuBarHeight(width())),
                      size()));
    Form_Load();
}

Form1::~Form1() = default;

void Form1::buildMenus()
{
    auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };
    auto topMenu = [this](const char *name, const QString &caption) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromUtf8(name));
        menu->menuAction()->setObjectName(QString::fromUtf8(name));
        // A screen reader names the menu as the focus moves into it.
        menu->setAccessibleName(caption);
        commands::keepClosedWhileBlocked(menu, this);
        return menu;
    };

    M = topMenu("M", QStringLiteral("Вид"));
    for (const ViewRow &row : kViews) {
        this->*row.item = item(M, row.name, QString::fromUtf8(row.caption));
        commands::connectCommand(this->*row.item, &QAction::triggered, this,
                                 [this, handler = row.handler] { (this->*handler)(); });
    }
    S = topMenu("S", QStringLiteral("Сервис"));
    S1 = item(S, "S1", QStringLiteral("по сей день"));
    S2 = item(S, "S2", QStringLiteral("от и до..."));
    Н = topMenu("Н", QStringLiteral("Справка"));
    Н1 = item(Н, "Н1", QStringLiteral("Вызов справки"));
    Н2 = item(Н, "Н2", QStringLiteral("О программе"));

    commands::connectCommand(S1, &QAction::triggered, this, [this] { S1_Click(kServiceIndex); });
    commands::connectCommand(S2, &QAction::triggered, this, [this] { S2_Click(kServiceIndex); });
    commands::connectCommand(Н2, &QAction::triggered, this, [this] { Н2_Click(kHelpIndex); });
    // Н1 has no command: choosing it only closes the menu.

    // The menus carry no access keys; F10 opens the first menu for keyboard
    // users, as on the desktops around. The menu bar holds the keys and the
    // focus while its menus are open, as in its Alt keyboard mode: moving
    // from one menu to the next must not hand the focus back to the
    // calendar for a moment, or a screen reader reads the calendar over the
    // menu. Esc from a menu leaves the bar highlighted; a second Esc, a
    // chosen item or a click elsewhere gives the focus back to the calendar.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(M->menuAction());
    });
    for (QMenu *menu : {M, S, Н})
        connect(menu, &QMenu::aboutToHide, this, &Form1::keysBackWhenMenusEnd, Qt::QueuedConnection);
    menuBar()->installEventFilter(this);
    new controls::MenuBarMoves(menuBar(), platform::keyboardGapsBetweenPopups());
}

void Form1::keysBackWhenMenusEnd()
{
    // Also while the window is inactive (the desktop took the keyboard
    // with a menu open): the calendar then has the keys when it comes back.
    if (focusWidget() == menuBar() && !menuBar()->activeAction() && !QApplication::activePopupWidget())
        MonthView1->setFocus(Qt::MenuBarFocusReason);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // The bar leaves its keyboard mode on a key (the second Esc) or a click.
    if (watched == menuBar()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::FocusOut))
        QMetaObject::invokeMethod(this, &Form1::keysBackWhenMenusEnd, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void Form1::Form_Load()
{
    MonthView1->setMonthColumns(1);
    MonthView1->setMonthRows(1);
    MonthView1->setValue(services_.clock.today());
    dtLastClick = services_.clock.today();
    dtPrevClick = services_.clock.today();
    M1->setVisible(false);
    fitWindow();
}

void Form1::fitWindow() { fitter_->fit(); }

void Form1::chooseView(const ViewRow &chosen)
{
    (this->*chosen.item)->setVisible(false);
    for (const ViewRow &row : kViews)
        if (&row != &chosen)
            (this->*row.item)->setVisible(true);
    MonthView1->setMonthColumns(chosen.first);
    MonthView1->setMonthRows(chosen.second);
    fitWindow();
}

void Form1::M1_Click() { chooseView(viewRow(&Form1::M1)); }
void Form1::M3_Click() { chooseView(viewRow(&Form1::M3)); }
void Form1::M6_Click() { chooseView(viewRow(&Form1::M6)); }
void Form1::M9_Click() { chooseView(viewRow(&Form1::M9)); }
void Form1::M12_Click() { chooseView(viewRow(&Form1::M12)); }

void Form1::GetAge(Date &dtDOB, Date &dtDateTo) const
{
    (void)dtDOB; // the start of the span is never changed
    core::completeSpan(dtDateTo, services_.clock.today());
}

void Form1::MonthView1_DateClick(Date DateClicked)
{
    MonthView1->setValue(DateClicked);
    dtPrevClick = dtLastClick;
    dtLastClick = DateClicked;
}

void Form1::S1_Click(int)
{
    Date selected = MonthView1->Value();
    Date today = services_.clock.today();
    GetAge(today, selected);
    services_.messages.show(this, core::sinceTodayText(selected, today), platform::kStyleInformation,
                            core::kReportTitle);
}

void Form1::S2_Click(int)
{
    GetAge(dtLastClick, dtPrevClick);
    services_.messages.show(this, core::betweenText(dtLastClick, dtPrevClick), platform::kStyleInformation,
                            core::kReportTitle);
}

void Form1::Н2_Click(int)
{
    // Each opening creates the window and runs its load step. The pointer
    // is null should the dialog go with its owner while it runs.
    QPointer<frmAbout> about = new frmAbout(services_, this);
    about->exec();
    delete about;
}
