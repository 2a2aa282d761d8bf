// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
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

    // Ctrl+C copies the whole box, title and text, in the block Windows'
    // own boxes give, whatever has the focus; a part of the text selected
    // with the mouse is copied alone.
    void ctrlCCopiesTheWholeBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        const QString rule = QStringLiteral("---------------------------\n");
        const QString report = QStringLiteral("От ... 01.01.2027...до ... 04.01.2027 ... 3 дней.");
        QTest::newRow("report") << 64 << "Разница в датах..." << report
                                << rule + "Разница в датах...\n" + rule + report + "\n" + rule + "OK\n" + rule;
        const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
        QTest::newRow("launcher") << 0 << QString() << unavailable
                                  << rule + "Tarvelia\n" + rule + unavailable + "\n" + rule + "OK\n" + rule;
    }
    void ctrlCCopiesTheWholeBox()
    {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelia"));
        QString whole, selected;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto close = qScopeGuard([box] { box->accept(); }); // also when a check fails
            QVERIFY(QTest::qWaitForWindowActive(box));
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            whole = QGuiApplication::clipboard()->text();
            // A part of the text selected, as a drag of the mouse leaves it
            // where the style lets the text be selected (not Windows').
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            if (!(label->textInteractionFlags() & Qt::TextSelectableByMouse)) {
                selected = text.left(5);
                return;
            }
            label->setSelection(0, 5);
            label->setFocus();
            QVERIFY(label->hasSelectedText());
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            selected = QGuiApplication::clipboard()->text();
        });
        platform::QtMessageBoxes boxes;
        boxes.show(nullptr, text, style, title.isNull() ? std::nullopt : std::optional<QString>(title));
        QCOMPARE(whole, copied);
        QCOMPARE(selected, text.left(5));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
