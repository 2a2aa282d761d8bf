// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// One label: the floor of any Qt program that shows text, fonts loaded.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Декабрь 2026"));
    window.resize(175, 215);
    window.show();
    return application.exec();
}
