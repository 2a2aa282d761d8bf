// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Qt's own month calendar, bare, for comparison.
#include <QApplication>
#include <QCalendarWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCalendarWidget calendar;
    calendar.show();
    return application.exec();
}
