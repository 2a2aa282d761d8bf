// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The fit against a desktop that answers: offscreen, a window state is
// reported back asynchronously, as a window manager or a compositor does.

#include "app/FontSetup.h"
#include "calendar_window/Form1.h"
#include "tests/support/FakeServices.h"
#include "tests/support/OuterSize.h"

#include <QAction>
#include <QTest>
#include <QWindow>

using core::Date;

namespace {

struct Window {
    Window() : fakes(Date::fromYmd(2026, 12, 22)), form(fakes.services)
    {
        form.show();
        ok = QTest::qWaitForWindowExposed(&form);
    }
    void choose(const char *name) { form.findChild<QAction *>(QString::fromLatin1(name))->trigger(); }
    Qt::WindowStates reported() const { return form.windowHandle()->windowStates(); }
    QSize outer() const { return tests::outerSize(form); }

    fakes::Services fakes;
    Form1 form;
    bool ok = false;
};

} // namespace

class TestWindowFitter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerFontSubstitutions(); }

    // A View choice in another state waits for the desktop to report the
    // normal state: a size set while a Wayland compositor still holds the
    // window maximized is a protocol error that ends the program.
    void aViewChoiceWaitsForTheNormalState_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximized") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void aViewChoiceWaitsForTheNormalState()
    {
        QFETCH(Qt::WindowState, state);
        Window w;
        QVERIFY(w.ok);
        const QSize month = w.form.size();
        w.form.setWindowState(state);
        QTRY_VERIFY(w.reported() & state);
        QTRY_VERIFY(w.form.size() != month);
        const QSize held = w.form.size();

        w.choose("M3");
        QCOMPARE(w.form.windowState(), Qt::WindowNoState);
        // Windows leaves full screen at once when asked, with the normal
        // state's size: there is nothing to wait for.
        if (!(w.reported() & state) && w.form.size() != held)
            QSKIP("the desktop left the state at once");
        QCOMPARE(w.form.size(), held); // nothing asked of the window yet
        w.choose("M6");                // a second choice while waiting
        QCOMPARE(w.form.size(), held);
        QTRY_COMPARE(w.outer(), QSize(505, 373));
        QVERIFY(!(w.reported() & state));
    }

    // The window comes back where it stood before the other state.
    void theNormalPlaceComesBack()
    {
        Window w;
        QVERIFY(w.ok);
        const QPoint place = w.form.geometry().topLeft();
        w.form.setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(w.form.geometry().topLeft() != place);
        w.choose("M12");
        QTRY_COMPARE(w.outer(), QSize(670, 531));
        QCOMPARE(w.form.geometry().topLeft(), place);
    }

    // A compositor that answers a fit with the size it replaced (Mutter, as
    // the View menu closes) does not undo the fit; a size of the user's own
    // lasts until the next View choice.
    void aReplayedSizeDoesNotUndoTheFit()
    {
        Window w;
        QVERIFY(w.ok);
        QTRY_COMPARE(w.outer(), QSize(175, 215));
        const QSize month = w.form.size();
        w.choose("M3");
        const QSize months = w.form.size();
        QVERIFY(months != month);
        w.form.resize(month); // the compositor's answer, as the widget sees it
        QCOMPARE(w.form.size(), months);

        w.form.resize(600, 400);
        QCOMPARE(w.form.size(), QSize(600, 400));
        w.choose("M9");
        QTRY_COMPARE(w.outer(), QSize(505, 531));
    }
};

QTEST_MAIN(TestWindowFitter)
#include "tst_windowfitter.moc"
