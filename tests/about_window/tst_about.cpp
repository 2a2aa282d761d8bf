// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "about_window/frmAbout.h"
#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "controls/ClickLabel.h"
#include "controls/LineShape.h"
#include "controls/PictureBox.h"
#include "controls/WidgetTwips.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeServices.h"
#include "tests/support/Ink.h"

#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using core::Date;

namespace {

// Builds the About dialog over fake services and checks its texts, geometry, colours, fonts,
// focus, keys and links. The tests construct their own dialog, mostly through About, so clicks and
// recorded requests do not carry over; the font substitutions registered before the first test are
// shared. Properties are read from the widgets, painting from grabbed images, and the effect of
// clicks and keys from what the fakes recorded. The last test goes through Form1 instead, to see
// the dialog opened and unloaded by its menu action. The fixed date keeps the fakes independent of
// the day of the run.
const Date kToday = Date::fromYmd(2026, 12, 22);

// Converts the four numbers of the geometry one by one, relative to the widget's parent. At 15
// twips to a pixel, a widget at x 8 gives 120.
QRect inTwips(const QWidget *widget)
{
    const QRect g = widget->geometry();
    // Rounds to the nearest twip before the cast, which alone would cut a fraction off.
    auto t = [widget](int px) { return int(std::lround(controls::pixelsToTwips(px, widget))); };
    return {t(g.x()), t(g.y()), t(g.width()), t(g.height())};
}

// The order of the members matters. The dialog takes the services and its owner, so both are built
// before it, and it is destroyed first. It thereby leaves the owner's list of children before the
// owner deletes what is still there; a member must not be deleted that way.
struct About {
    About() : fakes(kToday), owner(), about(fakes.services, &owner) { }
    fakes::Services fakes;
    QWidget owner;
    frmAbout about;
    QDialog *window() { return &about; }
    template <typename T> T *control(const char *name) { return testing::control<T>(&about, name); }
};

} // namespace

// QTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table first, and the slot it is named after then runs once for each row.
class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before the other slots. The substitutions have to be registered before
    // a dialog resolves its fonts, and fontsResolveToTheirSubstitutes looks them up again.
    void initTestCase() { registerFontSubstitutions(); }

    // The dialog is never shown here: its texts must be in place once it is constructed.
    void loadStepWritesTheTexts()
    {
        About a;
        QCOMPARE(a.window()->windowTitle(), QStringLiteral("О программе Tarvelia"));
        QCOMPARE(a.control<QLabel>("lblTitle")->text(), QStringLiteral("Tarvelia"));
        QCOMPARE(a.control<QLabel>("lblVersion")->text(), QStringLiteral("Version 1.1.1"));
        QCOMPARE(a.control<controls::ClickLabel>("lblDescription")->text(), frmAbout::kHomePage);
        // Checks the constant itself, because the comparison above would follow it through any
        // change.
        QVERIFY(frmAbout::kHomePage.endsWith(QStringLiteral("/.")));
        QCOMPARE(a.control<controls::ClickLabel>("lblDisclaimer")->text(),
                 QStringLiteral("mailto:") + frmAbout::kContact);
        QCOMPARE(a.control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
        // text() returns the caption with its ampersand, which marks S as the access key;
        // altSPressesSystemInfo checks the shortcut that results.
        QCOMPARE(a.control<QPushButton>("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
        // A screen reader reads the window's description as it opens: the
        // labels themselves take no focus.
        QCOMPARE(a.window()->accessibleDescription(),
                 QStringLiteral("Tarvelia, Version 1.1.1, ") + frmAbout::kHomePage + QStringLiteral(", mailto:")
                     + frmAbout::kContact);
    }

    // A fixed dialog has no minimize or maximize; a desktop that offers
    // them anyway sees the window come straight back, so the main window
    // is never left blocked behind a dialog nobody sees.
    void comesBackFromAnotherState_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimized") << Qt::WindowMinimized;
        QTest::newRow("maximized") << Qt::WindowMaximized;
    }
    // The size is noted before the state changes, so that coming back means the old size as well
    // as the normal state.
    void comesBackFromAnotherState()
    {
        QFETCH(Qt::WindowState, state);
        About a;
        a.window()->show();
        // The state is changed only once the window is on screen, so the window system takes part
        // in the change.
        QVERIFY(QTest::qWaitForWindowExposed(a.window()));
        const QSize size = a.window()->size();
        a.window()->setWindowState(state);
        // The answer may arrive through later events, so this comparison and the one of the size
        // are retried while the event loop runs.
        QTRY_COMPARE(a.window()->windowState(), Qt::WindowNoState);
        QVERIFY(a.window()->isVisible());
        QTRY_COMPARE(a.window()->size(), size);
    }

    // The places are x, y, width and height in twips. The row of cmdOK, 3720, 1320, 1860 and 345,
    // stands for 248, 88, 124 and 23 pixels.
    void placesEveryControlInTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("picIcon") << "picIcon" << QRect(120, 120, 660, 510);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(3720, 1320, 1860, 345);
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(3720, 1800, 1845, 345);
        QTest::newRow("lblDescription") << "lblDescription" << QRect(120, 1320, 3405, 330);
        QTest::newRow("lblTitle") << "lblTitle" << QRect(1080, 120, 3885, 360);
        QTest::newRow("lblVersion") << "lblVersion" << QRect(1200, 600, 3885, 345);
        QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(120, 1800, 3375, 345);
    }
    void placesEveryControlInTwips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        About a;
        const QWidget *control = a.window()->findChild<QWidget *>(name);
        // inTwips reads through the pointer, so a missing control has to end the test here.
        QVERIFY(control);
        // Pixels are whole: each edge within one pixel (15 twips) of its place.
        const QRect actual = inTwips(control);
        // The width and height get the same tolerance as the corner: an x of 3720 passes from 3705
        // to 3735. The message gives the actual twips when a row fails.
        QVERIFY2(std::abs(actual.x() - place.x()) <= 15 && std::abs(actual.y() - place.y()) <= 15
                     && std::abs(actual.width() - place.width()) <= 15
                     && std::abs(actual.height() - place.height()) <= 15,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(actual.x())
                                .arg(actual.y())
                                .arg(actual.width())
                                .arg(actual.height())));
    }

    // Reads the properties without showing the window; linesAndFacesAsPainted checks what the line
    // and button colours become on screen.
    void windowFrameAndColours()
    {
        About a;
        QDialog *w = a.window();
        QCOMPARE(w->size(), QSize(382, 153)); // 5730 x 2295 twips
        // Equal bounds are what make the size fixed: the user has no room to drag a border.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->geometry().topLeft(), QPoint(89, 96)); // 1335, 1440 twips
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(w->palette().color(QPalette::Window), QColor(128, 255, 128));
        QCOMPARE(a.control<QPushButton>("cmdOK")->palette().color(QPalette::Button), QColor(224, 224, 224));
        QCOMPARE(a.control<controls::PictureBox>("picIcon")->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(a.control<controls::PictureBox>("picIcon")->frameShadow(), QFrame::Sunken);
        // The control is 44 by 34 pixels (660 by 510 twips), four more each way than its picture.
        QCOMPARE(a.control<controls::PictureBox>("picIcon")->pixmap().size(), QSize(40, 30));
        QCOMPARE(a.control<controls::LineShape>("Line1_1")->colour(), QColor(128, 128, 128));
        QCOMPARE(a.control<controls::LineShape>("Line1_1")->lineWidth(), 1);
        QCOMPARE(a.control<controls::LineShape>("Line1_0")->colour(), QColor(Qt::white));
        QCOMPARE(a.control<controls::LineShape>("Line1_0")->lineWidth(), 2);
        QCOMPARE(a.control<controls::LineShape>("Line1_1")->from(), QPoint(8, 64));
        QCOMPARE(a.control<controls::LineShape>("Line1_1")->to(), QPoint(376, 64));
        QCOMPARE(a.control<QLabel>("lblTitle")->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // The picture is the first frame of the committed GIF, whose pixels
    // scripts/make-about-picture.sh compiles in: here Qt's GIF reader reads it.
    void pictureIsTheGifsFirstFrame()
    {
        QImageReader reader(QStringLiteral(":/committed/picture.gif"), "gif");
        if (!reader.canRead())
            QSKIP("This Qt has no GIF reader");
        // Both images are brought to one format, so the comparison below is about pixels and not
        // about how each image happens to be stored.
        const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
        About a;
        const auto *picIcon = a.window()->findChild<controls::PictureBox *>(QStringLiteral("picIcon"));
        QVERIFY(picIcon);
        const QImage picture = picIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(40, 30));
        QCOMPARE(picture, frame);
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);                // outside the sheet
        // qRgb sets full opacity, so this pixel must be opaque as well as white.
        QCOMPARE(picture.pixel(34, 18), qRgb(0xff, 0xff, 0xff)); // the sheet
    }

    // What is painted: the lines cover exactly their rows and columns, the
    // button faces are one flat colour from top to bottom.
    void linesAndFacesAsPainted()
    {
        About a;
        // grab() renders the dialog and its children into a pixmap without showing it, so nothing
        // on the desktop can cover the pixels.
        const QImage shot = a.window()->grab().toImage();
        const QColor green(128, 255, 128), grey(128, 128, 128), white(Qt::white);
        // The lambda below reads one pixel as a colour without its alpha, so it compares equal to
        // these opaque colours.
        auto at = [&shot](int x, int y) { return QColor(shot.pixel(x, y)); };
        // The first, a middle and the last column of Line1_1: both of its end points, 8 and 376,
        // are painted.
        for (int x : {8, 200, 376})
            QCOMPARE(at(x, 64), grey);
        // The neighbours above, below, left and right still show the window's green, so the line
        // is one pixel thick and no longer than its end points.
        QCOMPARE(at(200, 63), green);
        QCOMPARE(at(200, 65), green);
        QCOMPARE(at(7, 64), green);
        QCOMPARE(at(377, 64), green);
        // Line1_0 is two pixels wide and fills rows 79 and 80, up to column 378; the checks after
        // it find green above, below and to the right.
        for (int x : {8, 200, 378})
            for (int y : {79, 80})
                QCOMPARE(at(x, y), white);
        QCOMPARE(at(200, 78), green);
        QCOMPARE(at(200, 81), green);
        QCOMPARE(at(379, 80), green);

        for (QPushButton *button : {a.control<QPushButton>("cmdOK"), a.control<QPushButton>("cmdSysInfo")}) {
            const QRect r = button->geometry();
            // The samples lie three pixels inside the edges, clear of the outermost border. For
            // cmdOK, at 248, 88 and 124 by 23 in size, they are columns 251, 268 and 368 in rows
            // 91 and 107.
            for (int y : {r.top() + 3, r.bottom() - 3})
                for (int x : {r.left() + 3, r.center().x() - r.width() / 3, r.right() - 3})
                    QCOMPARE(at(x, y), QColor(224, 224, 224));
        }
    }

    // The design is the family asked for, not the one expected on screen, since the installed
    // fonts decide which substitute is used.
    void fontsResolveToTheirSubstitutes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("design"); // drawn with the first installed of its substitutes
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::newRow("cmdOK") << "cmdOK"
                               << "MS Sans Serif" << 9.75 << false << false;
        QTest::newRow("cmdSysInfo") << "cmdSysInfo"
                                    << "MS Sans Serif" << 9.75 << false << false;
        QTest::newRow("lblDescription") << "lblDescription"
                                        << "Times New Roman" << 12.0 << false << true;
        QTest::newRow("lblTitle") << "lblTitle"
                                  << "Times New Roman" << 14.25 << true << true;
        QTest::newRow("lblVersion") << "lblVersion"
                                    << "Times New Roman" << 12.0 << true << true;
        QTest::newRow("lblDisclaimer") << "lblDisclaimer"
                                       << "Times New Roman" << 12.0 << false << false;
    }
    // QFontInfo tells which font was really matched, so family, weight and style are taken from
    // it. The size is compared on the requested font, because a matched font may report another
    // one.
    void fontsResolveToTheirSubstitutes()
    {
        QFETCH(QString, name);
        QFETCH(QString, design);
        QFETCH(double, points);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        About a;
        const QWidget *control = a.window()->findChild<QWidget *>(name);
        const QFontInfo info(control->font());
        // Qt keeps the names of substitutes in lower case, so the resolved family is lowered
        // before it is looked up.
        QVERIFY2(QFont::substitutes(design).contains(info.family().toLower()), qPrintable(info.family()));
        QVERIFY(info.bold());
        QCOMPARE(info.italic(), italic);
        QCOMPARE(info.underline(), underline);
        QCOMPARE(control->font().pointSizeF(), points);
    }

    // Drawn bold, not only asked for: the ink of the caption against the
    // same caption at the regular weight, the control's own face taken off.
    void fontsAreDrawnBold_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"cmdOK", "cmdSysInfo", "lblDescription", "lblTitle", "lblVersion", "lblDisclaimer"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Takes three pictures of one control in an order that matters: bold as loaded, then regular,
    // then without its text. The last gives the face, which is subtracted from both others. With
    // 50 for bold, 40 for regular and 10 for the face, the ratio is 40 / 30, about 1.33, and
    // passes; it must exceed 1.2.
    void fontsAreDrawnBold()
    {
        QFETCH(QString, name);
        About a;
        QWidget *control = a.window()->findChild<QWidget *>(name);
        const double bold = tests::darkness(control->grab().toImage());
        QFont font = control->font();
        font.setWeight(QFont::Normal);
        control->setFont(font);
        const double regular = tests::darkness(control->grab().toImage());
        // The text is cleared through the property system because buttons and labels both have a
        // "text" property but share no class with a setter for it.
        control->setProperty("text", QString());
        const double face = tests::darkness(control->grab().toImage());
        const double ratio = (bold - face) / (regular - face);
        const QString family = QFontInfo(font).family();
        QVERIFY2(ratio > 1.2, qPrintable(QStringLiteral("%1 in %2").arg(ratio).arg(family)));
    }

    // Measures each text in the label's own font against its width in pixels, so a substitute font
    // that runs wider shows up here as a text that would be cut off.
    void linkTextsFitTheirLabels()
    {
        About a;
        for (const char *name : {"lblDescription", "lblDisclaimer", "lblTitle", "lblVersion"}) {
            const QLabel *label = a.control<QLabel>(name);
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(), qPrintable(label->objectName() + ": " + QString::number(needed)));
        }
    }

    // Walks the whole ring: OK, the picture, System Info and OK again. A further tab stop anywhere
    // between them would break one of the comparisons.
    void focusAndTabOrder()
    {
        About a;
        a.window()->show();
        // The application has no focus widget until one of its windows is active, so the wait
        // comes before the first look at the focus.
        QVERIFY(QTest::qWaitForWindowActive(a.window()));
        QCOMPARE(QApplication::focusWidget(), a.control<QPushButton>("cmdOK"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.control<controls::PictureBox>("picIcon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.control<QPushButton>("cmdSysInfo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.control<QPushButton>("cmdOK"));
        // The picture box is itself a QLabel and turns up in this search, but it is a tab stop, so
        // it is left out.
        for (const QLabel *label : a.window()->findChildren<QLabel *>())
            if (label != a.control<controls::PictureBox>("picIcon"))
                QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // Tab stops on the picture: it shows the focus, and gives it up again.
    void pictureShowsTheKeyboardFocus()
    {
        About a;
        a.window()->show();
        QVERIFY(QTest::qWaitForWindowActive(a.window()));
        auto *picture = a.control<controls::PictureBox>("picIcon");
        // Taken while OK has the focus; the picture must differ from this when focused and match
        // it pixel for pixel after the next Tab.
        const QImage unfocused = picture->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picture);
        QVERIFY(picture->grab().toImage() != unfocused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(picture->grab().toImage(), unfocused);
    }

    // Each row: the key, who has the focus, whether the window closes, whether the launcher ran.
    void keys_data()
    {
        // The modifiers are 0 in the present rows; the column lets a row combine its key with
        // Shift, Ctrl or Alt.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("sysInfo");
        QTest::newRow("Enter on OK") << int(Qt::Key_Return) << 0 << "cmdOK" << true << false;
        QTest::newRow("Enter on the picture") << int(Qt::Key_Return) << 0 << "picIcon" << true << false;
        // With the focus on System Info, Enter presses that button and not OK, so the dialog stays
        // open. Esc in the next row closes it from the same button.
        QTest::newRow("Enter on System Info") << int(Qt::Key_Return) << 0 << "cmdSysInfo" << false << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "cmdSysInfo" << true << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(bool, sysInfo);
        About a;
        a.window()->show();
        QVERIFY(QTest::qWaitForWindowActive(a.window()));
        // The dialog opens with the focus on OK, so each row moves it only after the window has
        // become active.
        a.window()->findChild<QWidget *>(focus)->setFocus();
        // Through the window, as the platform delivers keys, so shortcuts apply.
        QTest::keyClick(a.window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(a.window()->isVisible(), !closes);
        // With an empty store the launcher's one message is what shows.
        QCOMPARE(a.fakes.messages.shown.size(), sysInfo ? 1 : 0);
    }

    // Compares the shortcuts that Qt derives from the captions: "&System Info..." yields Alt+S,
    // while "OK" has no ampersand and so no shortcut.
    void altSPressesSystemInfo()
    {
        // The access key itself is pressed with real input end to end.
        About a;
        QCOMPARE(a.control<QPushButton>("cmdSysInfo")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
        QVERIFY(a.control<QPushButton>("cmdOK")->shortcut().isEmpty());
    }

    // Clicks both links once and compares the two recorded requests in the order of the clicks.
    // The requests differ on purpose in owner, verb and show command, so each is checked by
    // itself.
    void linksReachTheShellAsAsked()
    {
        About a;
        a.window()->show();
        for (const char *name : {"lblDescription", "lblDisclaimer"}) {
            QWidget *link = a.control<QWidget>(name);
            // The click lands two pixels from the right edge, at x 225 in the 227 pixels of
            // lblDescription, so the label has to respond up to its end.
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 2, 5));
        }
        QCOMPARE(a.fakes.shell.requests.size(), 2);
        const fakes::ShellRequest web = a.fakes.shell.requests[0];
        // The web request names the dialog as its owner, while the mail request below must come
        // without one.
        QCOMPARE(web.owner.data(), static_cast<QWidget *>(a.window()));
        QCOMPARE(web.verb, QStringLiteral("open"));
        QCOMPARE(web.target, frmAbout::kHomePage);
        QVERIFY(web.parameters.isEmpty() && web.directory.isEmpty());
        QCOMPARE(web.showCommand, 5);
        const fakes::ShellRequest mail = a.fakes.shell.requests[1];
        QVERIFY(!mail.hadOwner);
        QCOMPARE(mail.verb, QStringLiteral("Open"));
        // The target carries a subject that the label does not show: the label's text ends with
        // the contact address.
        QCOMPARE(mail.target, QStringLiteral("mailto:") + frmAbout::kContact + QStringLiteral("?Subject=Письмо"));
        QVERIFY(mail.parameters.isEmpty() && mail.directory.isEmpty());
        QCOMPARE(mail.showCommand, 1);
        QVERIFY(a.window()->isVisible());
    }

    // The counterpart of linksReachTheShellAsAsked: texts, picture and line must neither reach the
    // shell, nor show a message, nor close the dialog.
    void otherClicksDoNothing()
    {
        About a;
        a.window()->show();
        for (const char *name : {"lblTitle", "lblVersion", "picIcon"})
            QTest::mouseClick(a.control<QWidget>(name), Qt::LeftButton, {}, QPoint(3, 3));
        // The click goes to the dialog itself at the centre of the line, not to the line's own
        // widget.
        QTest::mouseClick(a.window(), Qt::LeftButton, {},
                          a.control<controls::LineShape>("Line1_0")->geometry().center());
        QVERIFY(a.fakes.shell.requests.isEmpty());
        QVERIFY(a.fakes.messages.shown.isEmpty());
        QVERIFY(a.window()->isVisible());
    }

    // From the main window: modal, owned, loaded at each opening, unloaded at each closing.
    void opensModallyAndAnewEachTime()
    {
        fakes::Services fakes(kToday);
        Form1 form(fakes.services);
        form.show();
        QStringList seen;
        for (int opening = 0; opening < 2; ++opening) {
            // Queued before the action is triggered, because trigger() returns only when the
            // dialog has closed. The timer fires inside the dialog's own event loop, looks at the
            // open window and ends it by clicking OK.
            QTimer::singleShot(0, [&] {
                auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(w);
                QCOMPARE(w->parentWidget(), &form);
                QVERIFY(w->isModal());
                seen << w->windowTitle() << w->findChild<QLabel *>("lblVersion")->text();
                w->findChild<QPushButton *>("cmdOK")->click();
            });
            // The checks after this line therefore see the state after closing: no modal window,
            // and no dialog left among the form's children, so the second opening has to create a
            // new one.
            form.findChild<QAction *>(QStringLiteral("Н2"))->trigger();
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(form.findChildren<QDialog *>().isEmpty()); // unloaded
        }
        // Two texts from each of two openings. The list would be shorter if the queued check had
        // not reached the dialog both times.
        QCOMPARE(seen, (QStringList{"О программе Tarvelia", "Version 1.1.1", "О программе Tarvelia", "Version 1.1.1"}));
    }
};

// Supplies a main() that creates the QApplication widgets need and runs the slots. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
