// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/StoreText.h"

#include <QTest>

namespace {

// Appends each code unit as given, with no check that surrogates pair up, so the rows below can
// hold texts that are not valid UTF-16.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text.append(QChar(code));
    return text;
}

} // namespace

class TestStoreText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: bytes as a store file or the file system holds them. They
    // survive the trip through wide text unchanged, and two different byte
    // strings never become one text.
    void narrowTextSurvivesWideText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("/usr/bin/tool --all");
        QTest::newRow("UTF-8 Cyrillic") << QByteArray("/opt/Сведения");
        QTest::newRow("four-byte UTF-8") << QByteArray("/opt/\xF0\x9F\x93\x85");
        QTest::newRow("Windows-1251 «Прог»") << QByteArray("/w/\xCF\xF0\xEE\xE3");
        QTest::newRow("Windows-1251 «Тест»") << QByteArray("/w/\xD2\xE5\xF1\xF2");
        // Valid UTF-8, yet it is what the four stray bytes of a Windows-1251 row would become if
        // each were replaced by U+FFFD. Such a replacement would make two different byte strings
        // one text.
        QTest::newRow("what U+FFFD four times is in UTF-8")
            << QByteArray("/w/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        QTest::newRow("a sequence cut short") << QByteArray("/w/\xD0");
        QTest::newRow("a sequence cut short before ASCII") << QByteArray("\xE2\x82/x");
        // A lenient decoder would read C0 AF as 2F, a slash, and the two bytes would come back as
        // one.
        QTest::newRow("overlong slash") << QByteArray("/w\xC0\xAF..");
        // The bytes encode U+D800 and U+DCCF, and the second falls in the range the text uses for
        // byte escapes. Read as characters, they could be confused with an escaped CF.
        QTest::newRow("an encoded surrogate") << QByteArray("\xED\xA0\x80\xED\xB3\x8F");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("bytes no UTF-8 uses") << QByteArray("\xFE\xFF\xC1\xF5");
        QTest::newRow("a leading byte-order mark") << QByteArray("\xEF\xBB\xBF/opt/x");
        // The length is given because the constructor would otherwise stop at the first zero byte
        // and leave only "a".
        QTest::newRow("zero bytes inside") << QByteArray("a\0\xCF\0b", 5);
        QTest::newRow("empty") << QByteArray();
    }
    void narrowTextSurvivesWideText()
    {
        QFETCH(QByteArray, bytes);
        const QString text = platform::wide(bytes);
        QCOMPARE(platform::narrow(text), bytes);
        QCOMPARE(platform::exactNarrow(text), std::optional<QByteArray>(bytes));
        // CF is a lead byte, so it cannot complete a sequence cut short before it. It must still
        // leave its mark on the text.
        const QByteArray other = bytes + '\xCF';
        QVERIFY(platform::wide(other) != text);
    }

    void wellFormedUtf8IsItsCharacters()
    {
        QCOMPARE(platform::wide(QByteArray("/opt/Сведения/\xF0\x9F\x93\x85")), QStringLiteral("/opt/Сведения/📅"));
        QCOMPARE(platform::narrow(QStringLiteral("Сведения")), QByteArray("Сведения"));
    }

    // Each row: a text that stands for no byte string, so nothing may reach
    // the system in its name.
    void textsThatStandForNoBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a lone high surrogate") << units({0xD800});
        QTest::newRow("a lone low surrogate below the byte escapes") << units({0xDC41});
        // C3 A9 is the UTF-8 of é, which widens to that one character. Narrowing these escapes to
        // the same bytes would give two texts for one byte string.
        QTest::newRow("escapes of bytes that form UTF-8") << units({0xDCC3, 0xDCA9});
    }
    void textsThatStandForNoBytes()
    {
        QFETCH(QString, text);
        QCOMPARE(platform::exactNarrow(text), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestStoreText)
#include "tst_storetext.moc"
