// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/WindowIcon.h"

#include <QColorSpace>
#include <QImage>
#include <QPixmap>
#include <QTest>

class TestWindowIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The raw pixels are made from the packaged PNG by scripts/make-icons.sh;
    // a new PNG without them would give the windows the old icon.
    void isThePackagedIcon()
    {
        // Both through a pixmap, as a window icon read from the PNG would be.
        QImage packaged = QPixmap::fromImage(QImage(QStringLiteral(":/packaged/48x48.png")))
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!packaged.isNull());
        packaged.setColorSpace({}); // the PNG's sRGB tag: raw pixels carry none
        const QIcon icon = windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
        QCOMPARE(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32), packaged);
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
