// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Services.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>


class QLabel;
class QPushButton;

namespace controls {
class ClickLabel;
class LineShape;
class PictureBox;
}

// The About window. One object per run; its window and controls exist only
// while it is shown: each opening loads them anew, each closing unloads them.
class frmAbout : public QObject {
    Q_OBJECT

public:
    frmAbout(platform::Services &services, QWidget *owner);
    ~frmAbout() override;

    // Loads the window, shows it modally over its owner and returns once it
    // has closed and been unloaded.
    void showModal();
    void Load();
    void Unload();
    QDialog *window() const { return window_; }

    // The controls, valid while loaded.
    controls::PictureBox *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    std::array<controls::LineShape *, 2> Line1{};
    controls::ClickLabel *lblDescription = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    controls::ClickLabel *lblDisclaimer = nullptr;

    static const QString kHomePage;
    static const QString kContact;

    void Navigate(QWidget *frm, QString NavTo);
    void StartSysInfo();
    bool GetKeyValue(core::KeyHandle KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                     QString &KeyVal);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblDescription_Click();
    void lblDisclaimer_Click();

private:
    void Form_Load();
    void buildControls();

    platform::Services &services_;
    QPointer<QWidget> owner_;
    QPointer<QDialog> window_;
};
