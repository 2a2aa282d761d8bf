// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Services.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace controls {
class ClickLabel;
class LineShape;
class PictureBox;
} // namespace controls

// The About window, a modal dialog over its owner. Each opening creates it
// (its controls and its load step) and each closing destroys it, so every
// opening shows the same texts.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(platform::Services &services, QWidget *owner);
    ~frmAbout() override;

    static const QString kHomePage;
    static const QString kContact;

    void Navigate(QWidget *frm, const QString &NavTo);
    void StartSysInfo();
    bool GetKeyValue(platform::KeyHandle KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

    // Shown modally until done: the loop outlives a hide, so the window
    // can be shown afresh while its owner waits (see comeBack).
    int exec() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblDescription_Click();
    void lblDisclaimer_Click();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, each also found by its object name (the same).
    struct Ui {
        controls::PictureBox *picIcon = nullptr;
        QPushButton *cmdOK = nullptr;
        QPushButton *cmdSysInfo = nullptr;
        std::array<controls::LineShape *, 2> Line1{}; // Line1_0, Line1_1
        controls::ClickLabel *lblDescription = nullptr;
        QLabel *lblTitle = nullptr;
        QLabel *lblVersion = nullptr;
        controls::ClickLabel *lblDisclaimer = nullptr;
    };

    void Form_Load();
    void buildControls();
    void comeBack();

    platform::Services &services_;
    Ui ui_;
    bool wasActive_ = false; // since it was last shown
};
