// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/PhysicalKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Key presses as X11 and Wayland deliver them: the key the layout gives and
// the place of the key (its XKB code).
namespace {
constexpr quint32 kPlaceOfS = 39, kPlaceOfC = 54, kPlaceOfA = 38;
}

class TestPhysicalKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::matchLatinKeysByPlace(); }

    // Each row: one press on a dialog with an Alt+S button and a Ctrl+C
    // action, and which of them it sets off.
    void keysMatchByPlace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("setOff");
        const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Alt+S, Latin layout") << int(Qt::Key_S) << alt << kPlaceOfS << "s"
                                             << "button";
        QTest::newRow("Alt+ы, Russian layout") << 0x42B << alt << kPlaceOfS << "ы"
                                               << "button";
        QTest::newRow("Alt+Shift+Ы") << 0x42B << (alt | int(Qt::ShiftModifier)) << kPlaceOfS << "Ы"
                                     << "";
        QTest::newRow("Ctrl+с at C") << 0x421 << ctrl << kPlaceOfC << "\x03"
                                     << "copy";
        QTest::newRow("Alt+ф at A") << 0x424 << alt << kPlaceOfA << "ф"
                                    << "";
        QTest::newRow("ы alone") << 0x42B << 0 << kPlaceOfS << "ы"
                                 << "";
        // A key the system did not place is left as it is.
        QTest::newRow("Alt+ы, no place") << 0x42B << alt << 0u << "ы"
                                         << "";
    }
    void keysMatchByPlace()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, place);
        QFETCH(QString, text);
        QFETCH(QString, setOff);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        auto *sysInfo = new QPushButton(QStringLiteral("&System Info..."), &dialog);
        layout->addWidget(ok);
        layout->addWidget(sysInfo);
        auto *copy = new QAction(&dialog);
        copy->setShortcut(QKeySequence::Copy);
        dialog.addAction(copy);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ok->setFocus();
        QSignalSpy clicked(sysInfo, &QPushButton::clicked), copied(copy, &QAction::triggered);

        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), place, 0, 0, text);
        QApplication::sendEvent(ok, &press);
        // A mnemonic shows the button pressed at once and clicks it a moment later.
        const QString seen = sysInfo->isDown() ? QStringLiteral("button")
            : copied.isEmpty()                 ? QString()
                                               : QStringLiteral("copy");
        QCOMPARE(seen, setOff);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), place, 0, 0, text);
        QApplication::sendEvent(ok, &release);
        QTRY_COMPARE(clicked.size(), int(seen == QStringLiteral("button")));
        QCOMPARE(copied.size(), int(seen == QStringLiteral("copy")));
    }
};

QTEST_MAIN(TestPhysicalKeys)
#include "tst_physicalkeys.moc"
