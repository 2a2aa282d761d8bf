// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace controls {

// The application's style, unchanged but for the extension buttons of menu
// bars and tool bars: their icons are read only when first drawn. A menu
// bar builds its extension button, hidden until the bar overflows, in its
// constructor, and reading that icon loads every image-format plugin.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over the style the application would choose by itself.
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
};

} // namespace controls
