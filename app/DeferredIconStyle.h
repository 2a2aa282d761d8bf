// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QString>

// The application's style, unchanged but for two sets of icons. The
// extension buttons' of menu bars and tool bars are read only when first
// drawn: a menu bar builds its extension button, hidden until the bar
// overflows, in its constructor, and reading that icon loads every
// image-format plugin. And a report box's (its information icon, its OK
// button's) are the style's own without a theme lookup where no icon theme
// holds them: the lookup parses each theme's whole index.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over the style the application would choose by itself.
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;

private:
    QIcon reportIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const;

    // The style's own icons, found in no theme of themeOfUnthemed_; a null
    // icon for those a theme may hold.
    mutable QHash<StandardPixmap, QIcon> unthemed_;
    mutable QString themeOfUnthemed_;
};
