// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// Reaching a window's controls by their object names, as a screen reader
// or a test tool finds them, rather than through accessors in the product.
#include "controls/MonthView.h"

#include <QObject>

namespace testing {

// The control of `window` named `name`, of type T; a name the window lacks
// stops the test and says which.
template <typename T> T *control(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromUtf8(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window->objectName()), T::staticMetaObject.className(), name);
    return found;
}

// The main window's month calendar.
inline controls::MonthView &calendarOf(const QObject &form)
{
    return *control<controls::MonthView>(&form, "MonthView1");
}

} // namespace testing
