#pragma once

#include "Date.h"
#include "Services.h"

#include <QMainWindow>
#include <QMargins>

class QAction;
class QMenu;
class frmAbout;

namespace platform {
class MonthView;
}

// The main window: the month calendar, the View, Service and Help menus,
// the click history and the day-count reports.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(platform::Services &services, QWidget *parent = nullptr);
    ~Form1() override;

    platform::MonthView *MonthView1 = nullptr;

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
    platform::Date dtLastClick;
    platform::Date dtPrevClick;

    void GetAge(platform::Date &dtDOB, platform::Date &dtDateTo) const;

    // The window fit: outer height = calendar + 850 twips, then outer
    // width = calendar + 150 twips, left and top edges kept.
    void fitWindow();

    static constexpr float kHeightAllowance = 850.0f;
    static constexpr float kWidthAllowance = 150.0f;

    void M1_Click();
    void M3_Click();
    void M6_Click();
    void M9_Click();
    void M12_Click();
    void S1_Click(int Index);
    void S2_Click(int Index);
    void Н2_Click(int Index);
    void MonthView1_DateClick(platform::Date DateClicked);

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void buildMenus();
    void chooseView(QAction *item, int columns, int rows);
    void applyOuterSize(QSize outer);
    QMargins currentFrame() const;

    platform::Services &services_;
    frmAbout *about_ = nullptr;
    QSize fittedOuter_;
    QMargins fittedFrame_;
    bool fitted_ = false;
    bool menuChecked_ = false;
};
