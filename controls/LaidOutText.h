// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStaticText>

#include <array>

class QFont;
class QPainter;
class QRectF;

namespace controls {

// `text` drawn with the centre of its layout on the centre of `rect`.
void drawCentered(QPainter &painter, const QRectF &rect, const QStaticText &text);

// The numbers of the days, laid out once per digit rather than once per
// number: the first paint lays out ten texts, not thirty-one. Two digits
// side by side draw what the number's own layout draws where the face sets
// its digits on one pitch and kerns no pair of them, as the calendar's
// faces do (tst_laidouttext holds them to it).
class DayNumbers {
public:
    // `day` (1 to 31) centred in `rect` in `font`; a digit is laid out the
    // first time it is drawn, in the font of that time.
    void draw(QPainter &painter, const QRectF &rect, int day, const QFont &font);

private:
    const QStaticText &digit(int value, const QFont &font);

    std::array<QStaticText, 10> digits_;
};

} // namespace controls
