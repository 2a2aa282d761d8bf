// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/Fonts.h"
#include "platform/FontFamilies.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

using controls::installedFamily;

#ifdef Q_OS_WIN
constexpr bool kQtResolvesAliases = true;
#else
constexpr bool kQtResolvesAliases = false;
#endif

class TestFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { controls::registerFontSubstitutions(); }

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
        const QString installed = QFontDatabase::families().value(0);
        QVERIFY(!installed.isEmpty());
        QCOMPARE(installedFamily(installed), installed);
        QCOMPARE(installedFamily(installed.toUpper()), installed.toUpper());
        QCOMPARE(installedFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
    }

    // A desktop font named by an alias draws with the same face, and the
    // same pixels, once the alias is replaced by the family it resolves to.
    void anAliasResolvesToTheFaceItDraws_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("isAlias");
        QTest::newRow("Qt's generic theme") << "Sans Serif" << true;
        QTest::newRow("serif") << "Serif" << true;
        QTest::newRow("monospace") << "Monospace" << true;
        QTest::newRow("fontconfig's own alias") << "sans-serif" << true;
        QTest::newRow("no such family") << "No Such Face" << true;
        QTest::newRow("an installed family") << "DejaVu Sans" << false;
        QTest::newRow("installed, other case") << "dejavu sans" << false;
    }
    void anAliasResolvesToTheFaceItDraws()
    {
        if (kQtResolvesAliases)
            QSKIP("Windows' font database resolves family aliases itself: names pass through");
        QFETCH(QString, family);
        QFETCH(bool, isAlias);
        const QString resolved = platform::resolveFamilyAlias(family);
        if (!isAlias) {
            QCOMPARE(resolved, family);
            return;
        }
        QVERIFY2(resolved != family, qPrintable(resolved));
        QVERIFY2(QFontDatabase::families().contains(resolved), qPrintable(resolved));
        for (const bool bold : {false, true}) {
            auto font = [bold](const QString &name) {
                QFont f(name);
                f.setPointSizeF(9);
                f.setBold(bold);
                return f;
            };
            const QFontInfo alias(font(family));
            const QFontInfo named(font(resolved));
            QCOMPARE(named.family(), alias.family());
            QCOMPARE(named.styleName(), alias.styleName());
            QCOMPARE(rendered(font(resolved)), rendered(font(family)));
        }
    }

    void theDesktopFontKeepsItsSizeAndStyle()
    {
        if (kQtResolvesAliases)
            QSKIP("Windows' font database resolves family aliases itself: names pass through");
        const QFont before = QApplication::font();
        QFont desktop(QStringLiteral("Sans Serif"));
        desktop.setPointSizeF(11.5);
        desktop.setItalic(true);
        QApplication::setFont(desktop);
        controls::useInstalledDesktopFamily();
        const QFont after = QApplication::font();
        QApplication::setFont(before);
        QCOMPARE(after.family(), platform::resolveFamilyAlias(desktop.family()));
        QVERIFY(after.family() != desktop.family());
        QCOMPARE(after.pointSizeF(), desktop.pointSizeF());
        QVERIFY(after.italic());
    }

private:
    static QImage rendered(const QFont &font)
    {
        QImage image(220, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Вид Сервис 2026 Wg"));
        return image;
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
