// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestMessageBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a box as the windows show it. It is wide enough for its
    // title whole, bears the application title when it has none, and
    // shows the icon its style asks for.
    void boxesShowTheirTitleWhole_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("icon");
        QTest::newRow("report") << 64 << "Разница в датах..."
                                << "Разница в датах..." << int(QMessageBox::Information);
        QTest::newRow("launcher") << 0 << QString() << "Tarvelia" << int(QMessageBox::NoIcon);
    }
    void boxesShowTheirTitleWhole()
    {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QFETCH(int, icon);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelia"));
        QSize size;
        QString seenTitle;
        int seenIcon = -1;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            size = box->size();
            seenTitle = box->windowTitle();
            seenIcon = int(box->icon());
            box->accept();
        });
        platform::QtMessageBoxes boxes;
        boxes.show(nullptr, QStringLiteral("Cегодня ... 22.12.2026"), style,
                   title.isNull() ? std::nullopt : std::optional<QString>(title));
        QCOMPARE(seenTitle, shownTitle);
        QCOMPARE(seenIcon, icon);
        QVERIFY2(size.width() >= platform::titleBarWidth(shownTitle, QApplication::font()),
                 qPrintable(QString::number(size.width())));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
