// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/MemoryStore.h"

#include <QTest>

using platform::MemoryStore;

class TestMemoryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A key exists when it holds values or has a key below it, also when
    // a sibling whose name starts with its own sorts between the two.
    void keysExistWithTheirParents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::newRow("the key itself") << "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO" << true;
        QTest::newRow("its parent beside a longer sibling") << "SOFTWARE\\Microsoft\\Shared Tools" << true;
        QTest::newRow("the sibling") << "SOFTWARE\\Microsoft\\Shared Tools Location" << true;
        QTest::newRow("the root's child, any case") << "software" << true;
        QTest::newRow("a prefix that is no key") << "SOFTWARE\\Microsoft\\Shared" << false;
        QTest::newRow("below a value's key") << "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\x" << false;
    }
    void keysExistWithTheirParents()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        MemoryStore store;
        store.setText(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                      QStringLiteral("/x"));
        store.setText(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                      QStringLiteral("/y"));
        platform::KeyHandle key = 0;
        const long result = store.openKey(platform::kLocalMachine, path.toUtf8(), 0, 0x2003F, key);
        QCOMPARE(result == platform::kStoreOk, exists);
        if (!exists)
            return;
        QCOMPARE(store.closeKey(key), platform::kStoreOk);
        // Closed: the handle reads nothing and closes no more.
        std::uint32_t type = 0, size = 0;
        QCOMPARE(store.queryValue(key, "PATH", type, nullptr, size), platform::kStoreNotFound);
        QCOMPARE(store.closeKey(key), platform::kStoreNotFound);
    }
};

QTEST_APPLESS_MAIN(TestMemoryStore)
#include "tst_memorystore.moc"
