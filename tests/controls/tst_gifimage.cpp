// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/GifImage.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

using controls::firstGifFrame;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(":/gif/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first frame as Qt's own GIF plugin reads it.
QImage throughThePlugin(const QString &name)
{
    QImageReader reader(QStringLiteral(":/gif/") + name, "gif");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestGifImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The same pixels as Qt's GIF plugin gives: the About picture (14
    // frames, index 0 transparent), an interlaced frame, a full 256-colour
    // table, a frame smaller than its screen and offset on it, two colours
    // (the shortest codes).
    void readsWhatQtReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("About picture") << "picture.gif" << QSize(40, 30);
        QTest::newRow("interlaced") << "interlaced.gif" << QSize(37, 23);
        QTest::newRow("256 colours") << "opaque-256.gif" << QSize(60, 20);
        QTest::newRow("offset frame") << "offset-transparent.gif" << QSize(30, 20);
        QTest::newRow("two colours") << "two-colours.gif" << QSize(16, 16);
    }
    void readsWhatQtReads()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage ours = firstGifFrame(fixture(name));
        QCOMPARE(ours.size(), size);
        QCOMPARE(ours, throughThePlugin(name));
    }

    void theAboutPictureKeepsItsTransparency()
    {
        const QImage picture = firstGifFrame(fixture(QStringLiteral("picture.gif")));
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);                // outside the sheet
        QCOMPARE(picture.pixel(34, 18), qRgb(0xff, 0xff, 0xff)); // the sheet
    }

    // Any cut of a real file, and bytes that are no GIF, give a null image
    // or a picture of the stated size, never a read outside the data.
    void damagedDataIsNoCrash()
    {
        const QByteArray whole = fixture(QStringLiteral("picture.gif"));
        QVERIFY(!whole.isEmpty());
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QImage image = firstGifFrame(QByteArrayView(whole).first(length));
            QVERIFY2(image.isNull() || image.size() == QSize(40, 30), qPrintable(QString::number(length)));
        }
        QByteArray scrambled = whole;
        for (qsizetype at = 13 + 3 * 256 + 20; at < scrambled.size(); at += 7)
            scrambled[at] = char(0xff);
        const QImage image = firstGifFrame(scrambled);
        QVERIFY(image.isNull() || image.size() == QSize(40, 30));
    }

    void notAGif_data()
    {
        QTest::addColumn<QByteArray>("data"); // hex, blanks between the parts
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("PNG signature") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
        QTest::newRow("header only") << QByteArray::fromHex("474946383961 28001e00000000");
        QTest::newRow("no size") << QByteArray::fromHex("474946383961 00000000000000 3b");
        QTest::newRow("trailer before any frame") << QByteArray::fromHex("474946383961 01000100000000 3b");
        // A 1 x 1 frame without any colour table.
        QTest::newRow("no colours") << QByteArray::fromHex(
            "474946383961 01000100000000 2c000000000100010000 02024401 00 3b");
    }
    void notAGif()
    {
        QFETCH(QByteArray, data);
        QVERIFY(firstGifFrame(data).isNull());
    }
};

QTEST_MAIN(TestGifImage)
#include "tst_gifimage.moc"
