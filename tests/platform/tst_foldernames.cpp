// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Builds one small file tree in a temporary folder, then asks two lookups, folderHoldsName and
// folderHoldsNameThroughQt, the same questions about it. Each data row gives a folder, a name,
// whether to search below, and the answer both must return. The rows only read the tree, so they
// don't depend on their order.
class TestFolderNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        // The last two are near misses: one has no dot at all, the other has nothing before its
        // only dot.
        for (const char *file : {"top/dialog-information.png", "top/theme/48x48/apps/dialog-ok.svg", "top/dialog",
                                 "top/.dialog-question"}) {
            const QString path = root_.filePath(QString::fromLatin1(file));
            // Opening a file for writing doesn't create its parent folders, so they are made
            // first.
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(root_.filePath(QStringLiteral("top/theme")), root_.filePath(QStringLiteral("linked"))));
    }

    // By the name without its extension; deep, the folders below, links
    // followed; no extension or nothing before it is no match.
    void findsANameByItsStem_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deep");
        QTest::addColumn<bool>("holds");
        QTest::newRow("in the folder") << "top"
                                       << "dialog-information" << false << true;
        QTest::newRow("the whole name is no stem") << "top"
                                                   << "dialog-information.png" << false << false;
        QTest::newRow("below, not looked for") << "top"
                                               << "dialog-ok" << false << false;
        // Same folder and name as the row above; only deep differs. The file lies three folders
        // down, in theme/48x48/apps.
        QTest::newRow("below, deep") << "top"
                                     << "dialog-ok" << true << true;
        // Here the starting folder is itself the link, leading to top/theme.
        QTest::newRow("through a link") << "linked"
                                        << "dialog-ok" << true << true;
        QTest::newRow("no extension") << "top"
                                      << "dialog" << true << false;
        QTest::newRow("nothing before the dot") << "top"
                                                << "" << true << false;
        QTest::newRow("no such folder") << "none"
                                        << "dialog-information" << true << false;
    }
    void findsANameByItsStem()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, deep);
        QFETCH(bool, holds);
        // On Windows QFile::link makes a shortcut, not a symbolic link, so this row can't be
        // tested there.
        if (folder == "linked" && !QFileInfo(root_.filePath(folder)).isSymbolicLink())
            QSKIP("no symbolic links here");
        const QSet<QString> names{name};
        QCOMPARE(platform::folderHoldsName(root_.filePath(folder), names, deep), holds);
        QCOMPARE(platform::folderHoldsNameThroughQt(root_.filePath(folder), names, deep), holds);
    }

private:
    // Deletes the whole tree when the test object is destroyed.
    QTemporaryDir root_;
};

QTEST_GUILESS_MAIN(TestFolderNames)
#include "tst_foldernames.moc"
