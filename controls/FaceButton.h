// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPushButton>

namespace controls {

// A push button whose face is one flat colour, with a raised edge, a
// sunken one while pressed, a dark frame as the default button and the
// style's focus mark; its text is black, as the face is fixed.
class FaceButton : public QPushButton {
    Q_OBJECT
public:
    FaceButton(const QString &text, QColor face, QWidget *parent);
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor face_;
};

} // namespace controls
