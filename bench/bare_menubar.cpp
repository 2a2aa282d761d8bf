// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The floor for the first frame: a bare Qt 6 window with the same three-menu
// bar and one label, nothing of Tarvelia's own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char *title : {"Вид", "Сервис", "Справка"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("…"));
    window.setCentralWidget(new QLabel(QStringLiteral("Декабрь 2026")));
    window.resize(175, 215);
    window.show();
    return application.exec();
}
