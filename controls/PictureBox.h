// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace controls {

// A picture in a sunken border that sizes itself to the picture.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBorder = 2;
    PictureBox(const QPixmap &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace controls
