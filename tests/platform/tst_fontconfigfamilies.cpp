// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The face a font alias stands for, as fontconfig resolves it (Linux; on
// Windows Qt's font database resolves aliases itself).
#include "platform/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

class TestFontconfigFamilies : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

QTEST_MAIN(TestFontconfigFamilies)
#include "tst_fontconfigfamilies.moc"
