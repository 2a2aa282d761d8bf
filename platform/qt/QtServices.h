// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"

class QFont;
class QMessageBox;

// The clock and message boxes through Qt, on any system.
namespace platform {

class SystemClock final : public Clock {
public:
    core::Date today() const override;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget *owner, const QString &text, int style, const std::optional<QString> &title) override;
};

// How wide a window must be for a title bar to show `title` whole.
int titleBarWidth(const QString &title, const QFont &font);

// What Ctrl+C puts on the clipboard for a box: its title, text and button
// captions between rules, the block Windows copies from its own boxes.
QString messageBoxCopyText(const QMessageBox &box);

} // namespace platform
