// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace platform {

// Message box styles: the button and icon selection of the platform's box.
inline constexpr int kStyleOkOnly = 0;
inline constexpr int kStyleInformation = 64;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns when the user has closed the box. Without a title the
    // box bears the application title.
    virtual void show(QWidget *owner, const QString &text, int style,
                      const std::optional<QString> &title = std::nullopt) = 0;
};

} // namespace platform
