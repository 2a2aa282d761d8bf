// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/PhysicalKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <linux/input-event-codes.h>

#include <string_view>

namespace platform {

namespace {

// X11 and Wayland name a key by its XKB code: the kernel's code plus 8.
constexpr quint32 kXkbOffset = 8;

// The letter a key bears on a PC keyboard's Latin layout, by the kernel's code.
char latinLetterAt(quint32 code)
{
    static constexpr struct {
        quint32 first;
        std::string_view letters;
    } kRows[] = {{KEY_Q, "qwertyuiop"}, {KEY_A, "asdfghjkl"}, {KEY_Z, "zxcvbnm"}};
    for (const auto &row : kRows) {
        if (code >= row.first && code < row.first + row.letters.size())
            return row.letters[code - row.first];
    }
    return 0;
}

class LatinKeysByPlace final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // A key press reaches the widgets only when no shortcut took it.
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        const auto *press = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = press->modifiers();
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // A letter outside Latin-1; Qt's own keys (arrows, F1...) start at Key_Escape.
        if (press->key() <= 0xff || press->key() >= Qt::Key_Escape || press->nativeScanCode() < kXkbOffset)
            return false;
        const char letter = latinLetterAt(press->nativeScanCode() - kXkbOffset);
        if (!letter)
            return false;
        // Sent, not posted: QApplication offers a key press that does not
        // come from the system to the shortcuts first, by its key alone.
        const QChar text = QLatin1Char(letter);
        QKeyEvent latin(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), modifiers,
                        modifiers & Qt::ShiftModifier ? QString(text.toUpper()) : QString(text), press->isAutoRepeat(),
                        press->count());
        QCoreApplication::sendEvent(receiver, &latin);
        return true;
    }
};

} // namespace

void matchLatinKeysByPlace()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new LatinKeysByPlace(application));
}

} // namespace platform
