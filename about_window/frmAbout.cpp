// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "about_window/frmAbout.h"

#include "commands/WindowCommands.h"
#include "controls/ClickLabel.h"
#include "controls/FaceButton.h"
#include "controls/Fonts.h"
#include "controls/LineShape.h"
#include "controls/PictureBox.h"
#include "controls/WidgetTwips.h"
#include "core/AppInfo.h"
#include "platform/Desktop.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Geometry in twips within the client area; the opening corner from the
// monitor's top-left corner.
constexpr QSize kClientSize(5730, 2295);
constexpr QPoint kOpeningCorner(1335, 1440);
constexpr QPoint kPictureCorner(120, 120);
constexpr QRect kOkButton(3720, 1320, 1860, 345);
constexpr QRect kSysInfoButton(3720, 1800, 1845, 345);
constexpr QRect kDescription(120, 1320, 3405, 330);
constexpr QRect kTitle(1080, 120, 3885, 360);
constexpr QRect kVersion(1200, 600, 3885, 345);
constexpr QRect kDisclaimer(120, 1800, 3375, 345);
constexpr QPoint kGreyLineFrom(120, 960), kGreyLineTo(5640, 960);
constexpr QPoint kWhiteLineFrom(120, 1200), kWhiteLineTo(5669, 1200);

const QColor kBackground(128, 255, 128);
const QColor kButtonFace(224, 224, 224);

QFont boldFont(const char *family, double points, bool italic = false, bool underline = false)
{
    QFont font(controls::installedBoldFamily(QString::fromLatin1(family), points));
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // The faces hold every letter the window draws; without merging, Qt
    // skips fontconfig's costly query for fallback faces.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The picture, the first frame of resources/picture.gif, as raw pixels
// (scripts/make-about-picture.sh): no image reader runs, so no image-format
// plugin is loaded.
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;
constexpr uchar kPicturePixels[] = {
#include "about_window/AboutPicturePixels.inc"
};
static_assert(sizeof kPicturePixels == kPictureWidth * kPictureHeight * 4);

QPixmap picture()
{
    return QPixmap::fromImage(
        QImage(kPicturePixels, kPictureWidth, kPictureHeight, kPictureWidth * 4, QImage::Format_RGBA8888));
}

QPoint toPixels(QPoint twipsPoint, const QWidget *widget)
{
    return {controls::twipsToPixels(twipsPoint.x(), widget), controls::twipsToPixels(twipsPoint.y(), widget)};
}

} // namespace

const QString frmAbout::kHomePage = QStringLiteral("https://tarvelia.example/.");
const QString frmAbout::kContact = QStringLiteral("hello@tarvelia.example");

frmAbout::frmAbout(platform::Services &services, QWidget *owner)
    // A fixed dialog frame: a close button, no minimize or maximize; as a
    // dialog owned by the main window it stays off the taskbar.
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      services_(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    if (owner)
        owner->window()->installEventFilter(this);
    buildControls();
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::buildControls()
{
    // The green is fixed whatever the theme, so the texts on it are pinned
    // to black; the labels' "system default" text colour is read as a light
    // theme's, the only one that reads on this green.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    const QSize client = controls::twipsToPixels(kClientSize, this);
    setFixedSize(client);
    // Measured from the corner of the monitor the main window is on.
    setGeometry(QRect(controls::monitorCorner(parentWidget()) + toPixels(kOpeningCorner, this), client));

    ui_.picIcon = new controls::PictureBox(picture(), this);
    ui_.picIcon->setObjectName(QStringLiteral("picIcon"));
    ui_.picIcon->move(toPixels(kPictureCorner, this));
    ui_.picIcon->setFocusPolicy(Qt::TabFocus);

    auto button = [this](const char *name, const QString &caption, QRect place) {
        auto *b = new controls::FaceButton(caption, kButtonFace, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(boldFont("MS Sans Serif", 9.75));
        b->setGeometry(controls::twipsToPixels(place, this));
        return b;
    };
    ui_.cmdOK = button("cmdOK", QStringLiteral("OK"), kOkButton);
    ui_.cmdOK->setDefault(true);
    ui_.cmdSysInfo = button("cmdSysInfo", QStringLiteral("&System Info..."), kSysInfoButton);

    ui_.Line1[1] = new controls::LineShape(toPixels(kGreyLineFrom, this), toPixels(kGreyLineTo, this), 1,
                                           QColor(128, 128, 128), this);
    ui_.Line1[0] =
        new controls::LineShape(toPixels(kWhiteLineFrom, this), toPixels(kWhiteLineTo, this), 2, Qt::white, this);
    ui_.Line1[1]->setObjectName(QStringLiteral("Line1_1"));
    ui_.Line1[0]->setObjectName(QStringLiteral("Line1_0"));

    auto label = [this](QLabel *l, const char *name, QRect place, const QFont &font) {
        l->setObjectName(QString::fromLatin1(name));
        l->setParent(this);
        l->setGeometry(controls::twipsToPixels(place, this));
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFocusPolicy(Qt::NoFocus);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    ui_.lblDescription = new controls::ClickLabel;
    label(ui_.lblDescription, "lblDescription", kDescription, boldFont("Times New Roman", 12, false, true));
    ui_.lblTitle = label(new QLabel, "lblTitle", kTitle, boldFont("Times New Roman", 14.25, true, true));
    ui_.lblVersion = label(new QLabel, "lblVersion", kVersion, boldFont("Times New Roman", 12, true, true));
    ui_.lblDisclaimer = new controls::ClickLabel;
    label(ui_.lblDisclaimer, "lblDisclaimer", kDisclaimer, boldFont("Times New Roman", 12));
    ui_.lblDescription->setText(kHomePage);
    ui_.lblDisclaimer->setText(QStringLiteral("mailto:") + kContact);

    QWidget::setTabOrder(ui_.cmdOK, ui_.picIcon);
    QWidget::setTabOrder(ui_.picIcon, ui_.cmdSysInfo);
    ui_.cmdOK->setFocus();

    commands::connectButtonCommand(ui_.cmdOK, this, [this] { cmdOK_Click(); });
    commands::connectButtonCommand(ui_.cmdSysInfo, this, [this] { cmdSysInfo_Click(); });
    commands::connectCommand(ui_.lblDescription, &controls::ClickLabel::clicked, this,
                             [this] { lblDescription_Click(); });
    commands::connectCommand(ui_.lblDisclaimer, &controls::ClickLabel::clicked, this,
                             [this] { lblDisclaimer_Click(); });
    // Esc and the title bar's close button end the dialog as OK does; its
    // result is never read.
}

void frmAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        wasActive_ = true;
    // A fixed dialog has no minimize or maximize. Where the desktop offers
    // them all the same (openbox and KWin keep a minimize button on every
    // dialog), the window comes straight back, so the main window is never
    // left blocked behind a dialog nobody sees.
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(Qt::WindowNoState);
                activateWindow(); // the modal window holds the keys
            },
            Qt::QueuedConnection);
}

int frmAbout::exec()
{
    QPointer<frmAbout> self(this);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return self ? result() : int(Rejected);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Where the desktop never tells the program that it minimized a window
    // (Wayland: KWin's title bar offers minimize on every dialog; Qt's own
    // frame on Mutter draws it too, and a minimize asked through it cannot be
    // taken back), once the dialog has been active, its blocked owner
    // becoming active means the dialog went out of sight: it comes back at
    // once.
    if (event->type() == QEvent::WindowActivate && watched == parentWidget()->window() && isVisible() && wasActive_
        && !platform::desktopReportsMinimize())
        QMetaObject::invokeMethod(this, &frmAbout::comeBack, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void frmAbout::comeBack()
{
    if (!isVisible() || isActiveWindow())
        return;
    // A new window surface, which the compositor maps afresh and shows:
    // there is no way to ask it to undo a minimize.
    wasActive_ = false;
    hide();
    setWindowState(Qt::WindowNoState);
    show();
    activateWindow();
}

void frmAbout::Form_Load()
{
    const QString title = QString::fromLatin1(core::kAppTitle);
    setWindowTitle(QStringLiteral("О программе ") + title);
    ui_.lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                .arg(core::kVersionMajor)
                                .arg(core::kVersionMinor)
                                .arg(core::kVersionRevision));
    ui_.lblTitle->setText(title);
    // The picture takes the focus; a screen reader names it by the title.
    ui_.picIcon->setAccessibleName(title);
    // Labels take no focus and are too short for a screen reader to read on
    // its own as the window opens: the window's description carries them.
    setAccessibleDescription(
        QStringList{ui_.lblTitle->text(), ui_.lblVersion->text(), ui_.lblDescription->text(), ui_.lblDisclaimer->text()}
            .join(QStringLiteral(", ")));
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::lblDescription_Click() { Navigate(this, kHomePage); }

void frmAbout::lblDisclaimer_Click()
{
    // No owner, the verb "Open" and a normal show: the mail request is made
    // directly, unlike the web link. The subject stays unencoded here.
    services_.shell.open(nullptr, QStringLiteral("Open"),
                         QStringLiteral("mailto:") + kContact + QStringLiteral("?Subject=") + QStringLiteral("Письмо"),
                         QString(), QString(), platform::kShowNormal);
}

void frmAbout::Navigate(QWidget *frm, const QString &NavTo)
{
    services_.shell.open(frm, QStringLiteral("open"), NavTo, QString(), QString(), platform::kShow);
}
