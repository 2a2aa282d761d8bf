// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QUrl>

namespace platform {

int titleBarWidth(const QString &title, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 10);
}

core::Date SystemClock::today() const { return core::Date::fromQDate(QDate::currentDate()); }

void QtMessageBoxes::show(QWidget *owner, const QString &text, int style, const std::optional<QString> &title)
{
    const QMessageBox::Icon icon = (style & 0x70) == kStyleInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, title.value_or(QCoreApplication::applicationName()), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // Wide enough that a title bar shows the title whole. The window
    // manager's font is not known: allow for the title in the application's
    // bold font and for four title-bar buttons beside it.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle(), box.font()), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void DesktopShell::open(QWidget *, const QString &, const QString &target, const QString &, const QString &, int)
{
    // The desktop's opener has no verbs, owners or show commands. Its answer
    // is not examined: with no handler the click simply does nothing.
    QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

} // namespace platform
