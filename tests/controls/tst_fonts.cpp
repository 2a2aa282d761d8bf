// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/FontSetup.h"
#include "controls/Fonts.h"
#include "platform/FontFamilies.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using controls::installedFamily;

class TestFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    // The family asked for draws with the face the named family would get
    // through its substitutes: nothing drawn changes, only the cost.
    void drawsWithTheFaceTheNameGets_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("italic");
        QTest::newRow("calendar and buttons") << "MS Sans Serif" << false;
        QTest::newRow("About texts") << "Times New Roman" << false;
        QTest::newRow("About title") << "Times New Roman" << true;
    }
    void drawsWithTheFaceTheNameGets()
    {
        QFETCH(QString, family);
        QFETCH(bool, italic);
        const QString installed = installedFamily(family);
        const QStringList families = QFontDatabase::families();
        QVERIFY2(families.contains(installed), qPrintable(installed));
        // The design face where it is installed, else one of its substitutes.
        if (!families.contains(family, Qt::CaseInsensitive))
            QVERIFY(QFont::substitutes(family).contains(installed.toLower()));
        // Installed from bitmaps alone (MS Sans Serif on Windows), it gives
        // way to an outline substitute: another face on purpose.
        if (!QFontDatabase::isSmoothlyScalable(installed))
            QFAIL(qPrintable(installed + QStringLiteral(" is drawn from bitmaps")));
        if (families.contains(family, Qt::CaseInsensitive) && !QFontDatabase::isSmoothlyScalable(family)) {
            QVERIFY(QFont::substitutes(family).contains(installed.toLower()));
            return;
        }
        auto font = [italic](const QString &name) {
            QFont f(name);
            f.setPointSizeF(12);
            f.setWeight(QFont::Bold);
            f.setItalic(italic);
            return f;
        };
        const QFontInfo named(font(family));
        const QFontInfo asked(font(installed));
        QCOMPARE(asked.family(), named.family());
        QCOMPARE(asked.styleName(), named.styleName());
        QCOMPARE(asked.italic(), named.italic());
        QCOMPARE(asked.weight(), named.weight());
    }

    void keepsAnInstalledOrUnknownName()
    {
        // Any installed family will do; value(0) gives an empty string rather than failing when
        // there are none, and the next line catches that.
        const QString installed = QFontDatabase::families().value(0);
        QVERIFY(!installed.isEmpty());
        QCOMPARE(installedFamily(installed), installed);
        // Upper case still counts as installed, and the name returns in the caller's spelling, not
        // in the database's.
        QCOMPARE(installedFamily(installed.toUpper()), installed.toUpper());
        QCOMPARE(installedFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
    }

    // The desktop's font takes the family its alias stands for (where the
    // system names one: on Windows names pass through) and keeps the rest.
    void theDesktopFontKeepsItsSizeAndStyle()
    {
        const QFont before = QApplication::font();
        QFont desktop(QStringLiteral("Sans Serif"));
        desktop.setPointSizeF(11.5);
        desktop.setItalic(true);
        QApplication::setFont(desktop);
        useInstalledDesktopFamily();
        const QFont after = QApplication::font();
        QApplication::setFont(before);
        QCOMPARE(after.family(), platform::resolveFamilyAlias(desktop.family()));
        QCOMPARE(after.pointSizeF(), desktop.pointSizeF());
        QVERIFY(after.italic());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
