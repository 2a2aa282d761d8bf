// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/DeferredIconStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>

namespace {

// The image libraries mapped into this process.
QStringList loadedImageLibraries()
{
    // If the file cannot be opened the result is an empty list, the same as when no library is
    // loaded. The test that relies on an empty list therefore checks first that the file exists.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    // The path is the last field of a line, and the fields before it hold no slash, so cutting at
    // the first slash leaves the whole path.
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/") || line.contains("/iconengines/"))
            found.append(QString::fromUtf8(line.mid(line.indexOf('/'))));
    // A library is mapped in several segments with a line for each, so its path turns up more than
    // once.
    found.removeDuplicates();
    return found;
}

QImage pixelsOf(const QIcon &icon, QSize size, QIcon::Mode mode)
{
    // QImage equality is only useful here when both sides have the same pixel format, and two
    // icons may hand out different ones, so both are brought to one format first.
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The comparisons create a plain style under the name of the deferred style's base and ask both
// for the same icon, so they hold for whichever style the platform provides. QtTest runs the slots
// in the order of declaration, and an image plugin stays mapped once loaded, so a test that draws
// icons must not move ahead of aMenuBarReadsNoImageFile.
class TestDeferredIconStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while nothing in this process has read an image yet.
    void aMenuBarReadsNoImageFile()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("reads the process's mapped files from /proc/self/maps");
        // The application takes ownership of the style, and it stays in force for the tests that
        // follow.
        QApplication::setStyle(new DeferredIconStyle);
        // The starting state must be empty too; otherwise the same check after showing the window
        // could not be put down to the menu bar.
        QVERIFY2(loadedImageLibraries().isEmpty(), qPrintable(loadedImageLibraries().join(u' ')));
        QMainWindow window;
        for (const char *title : {"Вид", "Сервис", "Справка"})
            window.menuBar()->addMenu(QString::fromUtf8(title));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(loadedImageLibraries().isEmpty(), qPrintable(loadedImageLibraries().join(u' ')));
        // This is the object name Qt gives the button for titles that do not fit. The button
        // exists even when they all fit, so its icon has been asked for by now.
        auto *extension = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        // The icon must be set although no image library was loaded for it. This comes after the
        // library check so that touching the icon cannot influence that result.
        QVERIFY(!extension->icon().isNull());
    }

    // The deferred icon draws what the style's own does, in every size and
    // mode a button asks for, for both directions of layout.
    void drawsTheStylesOwnIcon_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("direction");
        const auto horizontal = int(QStyle::SP_ToolBarHorizontalExtensionButton);
        const auto vertical = int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("horizontal") << horizontal << int(Qt::LeftToRight);
        QTest::newRow("horizontal, right to left") << horizontal << int(Qt::RightToLeft);
        QTest::newRow("vertical") << vertical << int(Qt::LeftToRight);
    }
    void drawsTheStylesOwnIcon()
    {
        QFETCH(int, icon);
        QFETCH(int, direction);
        DeferredIconStyle deferred;
        // The factory hands over ownership of a new style, and unique_ptr deletes it also when a
        // failed comparison leaves the test early.
        std::unique_ptr<QStyle> plain(QStyleFactory::create(deferred.baseStyle()->name()));
        QWidget owner;
        // A style learns the layout direction from the widget it is given, so the right-to-left
        // row works only because owner is passed to both calls below.
        owner.setLayoutDirection(Qt::LayoutDirection(direction));
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon ours = deferred.standardIcon(which, nullptr, &owner);
        const QIcon theirs = plain->standardIcon(which, nullptr, &owner);
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24), QSize(32, 32)})
            for (const auto mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                QCOMPARE(pixelsOf(ours, size, mode), pixelsOf(theirs, size, mode));
        // Equal pixels at the four sizes above do not prove equal size lists, and callers may
        // choose a size from this list.
        QCOMPARE(ours.availableSizes(), theirs.availableSizes());
    }

    // Icons outside the two extension buttons must come through unchanged, here without a widget
    // and at one size.
    void otherIconsAreTheStylesOwn()
    {
        DeferredIconStyle deferred;
        std::unique_ptr<QStyle> plain(QStyleFactory::create(deferred.baseStyle()->name()));
        for (const auto which : {QStyle::SP_MessageBoxInformation, QStyle::SP_DialogOkButton})
            QCOMPARE(pixelsOf(deferred.standardIcon(which, nullptr, nullptr), QSize(32, 32), QIcon::Normal),
                     pixelsOf(plain->standardIcon(which, nullptr, nullptr), QSize(32, 32), QIcon::Normal));
    }

    // A report box's icons: the desktop theme's where a theme holds them
    // (itself or a theme it inherits from), the style's own where none
    // does; what the plain style gives either way.
    void reportIconsFollowTheTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("themed");
        QTest::addColumn<bool>("cached");
        for (const bool cached : {false, true}) {
            const char *how = cached ? ", with icon caches" : "";
            QTest::addRow("a theme with the icons%s", how) << QStringLiteral("with") << true << cached;
            QTest::addRow("a theme inheriting them%s", how) << QStringLiteral("child") << true << cached;
            QTest::addRow("a theme without them%s", how) << QStringLiteral("without") << false << cached;
        }
    }
    void reportIconsFollowTheTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, themed);
        QFETCH(bool, cached);
        // An empty result means the tool is not on the search path. Only the rows with caches need
        // it, so the others still run.
        const QString updateCache = QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache"));
        if (cached && updateCache.isEmpty())
            QSKIP("gtk-update-icon-cache is not installed");
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        // The file is closed, and its text written out, when the lambda returns, which is before
        // any theme lookup. A failed QVERIFY in here leaves the lambda, not the test.
        const auto write = [&](const QString &path, const QByteArray &text) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        // A theme is searched only in the folders its index lists, and a fixed size of 32 makes 32
        // by 32 the exact match used below.
        const QByteArray index = "[Icon Theme]\nName=T\nDirectories=32x32/status\n\n"
                                 "[32x32/status]\nSize=32\nType=Fixed\n";
        write(themes.filePath(QStringLiteral("with/index.theme")), index);
        // This theme has no folders of its own, so an icon found under it can only come through
        // Inherits.
        write(themes.filePath(QStringLiteral("child/index.theme")),
              "[Icon Theme]\nName=C\nInherits=with\nDirectories=\n");
        write(themes.filePath(QStringLiteral("without/index.theme")), index);
        // QImage::save does not create folders, so they must exist before the pictures are saved.
        for (const char *folder : {"with/32x32/status", "without/32x32/status"})
            QVERIFY(QDir().mkpath(themes.filePath(QString::fromLatin1(folder))));
        // Two colours, one for each icon name, so that a mix-up of the two icons shows as a
        // difference.
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage green(red);
        green.fill(Qt::green);
        QVERIFY(red.save(themes.filePath(QStringLiteral("with/32x32/status/dialog-information.png"))));
        QVERIFY(green.save(themes.filePath(QStringLiteral("with/32x32/status/dialog-ok.png"))));
        // An unrelated picture makes this a working theme that simply lacks the two names looked
        // up.
        QVERIFY(red.save(themes.filePath(QStringLiteral("without/32x32/status/other-icon.png"))));
        // The caches the desktop's packages keep beside their themes, which
        // the lookup reads in place of the folders.
        for (const char *folder : {"with", "child", "without"})
            if (cached)
                QCOMPARE(QProcess::execute(updateCache,
                                           {QStringLiteral("--quiet"), QStringLiteral("--force"),
                                            themes.filePath(QString::fromLatin1(folder))}),
                         0);

        // The theme settings belong to the whole process. They are saved here and put back by the
        // guard below, which also runs when a failed check returns early.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString name = QIcon::themeName();
        const QString fallback = QIcon::fallbackThemeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(theme);
        // The fallback theme lacks the icons too, so it cannot supply them in place of the style's
        // own.
        QIcon::setFallbackThemeName(QStringLiteral("without"));
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(searchPaths);
            QIcon::setThemeName(name);
            QIcon::setFallbackThemeName(fallback);
        });

        DeferredIconStyle deferred;
        std::unique_ptr<QStyle> plain(QStyleFactory::create(deferred.baseStyle()->name()));
        for (const auto &[which, colour] :
             {std::pair(QStyle::SP_MessageBoxInformation, &red), std::pair(QStyle::SP_DialogOkButton, &green)}) {
            const QImage ours = pixelsOf(deferred.standardIcon(which, nullptr, nullptr), QSize(32, 32), QIcon::Normal);
            QCOMPARE(ours, pixelsOf(plain->standardIcon(which, nullptr, nullptr), QSize(32, 32), QIcon::Normal));
            // With themed true the image must be the solid square; with themed false it must be
            // anything else. Equality with the plain style alone would not show where the icon
            // came from.
            QCOMPARE(ours == colour->convertToFormat(QImage::Format_ARGB32_Premultiplied), themed);
            // At 16 and 64 the theme has no exact match, so the plain style's result serves as the
            // expected value.
            for (const QSize size : {QSize(16, 16), QSize(64, 64)})
                QCOMPARE(pixelsOf(deferred.standardIcon(which, nullptr, nullptr), size, QIcon::Normal),
                         pixelsOf(plain->standardIcon(which, nullptr, nullptr), size, QIcon::Normal));
        }
    }
};

QTEST_MAIN(TestDeferredIconStyle)
#include "tst_deferrediconstyle.moc"
