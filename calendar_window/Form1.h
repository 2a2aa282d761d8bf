// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Date.h"
#include "platform/Services.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMenu;
class WindowFitter;

namespace controls {
class MonthView;
} // namespace controls

// The main window: the month calendar, the View, Service and Help menus,
// the click history and the day-count reports.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(platform::Services &services, QWidget *parent = nullptr);
    ~Form1() override;

    // The click history, read-only from outside. Only the S2 report shows
    // it, and reporting completes an empty date to today: a read that
    // changes nothing is needed to check the history between steps.
    core::Date lastClick() const { return dtLastClick; }
    core::Date prevClick() const { return dtPrevClick; }

    void GetAge(core::Date &dtDOB, core::Date &dtDateTo) const;

    void M1_Click();
    void M3_Click();
    void M6_Click();
    void M9_Click();
    void M12_Click();
    void S1_Click(int Index);
    void S2_Click(int Index);
    void Н2_Click(int Index);
    void MonthView1_DateClick(core::Date DateClicked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A View item: the menu entry, its handler, its name and caption, and
    // the grid it sets (first grid property: month columns; second: rows).
    struct ViewRow {
        QAction *Form1::*item;
        void (Form1::*handler)();
        const char *name;
        const char *caption; // UTF-8
        int first;
        int second;
    };
    // The five views in menu order (Form1.cpp). The design names each
    // view's action and handler, so a new view takes four edits: its row
    // there (and the count here), its action member and its M*_Click
    // handler declared above and defined to choose its row.
    static const std::array<ViewRow, 5> kViews;
    static const ViewRow &viewRow(QAction *Form1::*item);

    void Form_Load();
    // The window fit (WindowFitter.h), left and top edges kept.
    void fitWindow();
    void buildMenus();
    void keysBackWhenMenusEnd();
    void chooseView(const ViewRow &row);

    // Tests and screen readers find it by its object name, as the menus.
    controls::MonthView *MonthView1 = nullptr;
    QMenu *M = nullptr;
    QAction *M1 = nullptr;
    QAction *M3 = nullptr;
    QAction *M6 = nullptr;
    QAction *M9 = nullptr;
    QAction *M12 = nullptr;
    QMenu *S = nullptr;
    QAction *S1 = nullptr;
    QAction *S2 = nullptr;
    QMenu *Н = nullptr;
    QAction *Н1 = nullptr;
    QAction *Н2 = nullptr;

    // The click history: the latest click and the one before it.
    core::Date dtLastClick;
    core::Date dtPrevClick;

    platform::Services &services_;
    WindowFitter *fitter_ = nullptr;
};
