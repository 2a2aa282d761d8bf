// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

namespace platform {

int titleBarWidth(const QString &title, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 10);
}

QString messageBoxCopyText(const QMessageBox &box)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QStringList captions;
    for (const QAbstractButton *button : box.buttons())
        captions << button->text().remove(QLatin1Char('&'));
    return rule + box.windowTitle() + QLatin1Char('\n') + rule + box.text() + QLatin1Char('\n') + rule
        + captions.join(QStringLiteral("   ")) + QLatin1Char('\n') + rule;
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
    // Ctrl+C copies the whole box, as the boxes of Windows do, unless a
    // part of the text has been selected with the mouse.
    auto *copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &box, [&box] {
        const auto *label = qobject_cast<const QLabel *>(QApplication::focusWidget());
        QGuiApplication::clipboard()->setText(label && label->hasSelectedText() ? label->selectedText()
                                                                                : messageBoxCopyText(box));
    });
    box.addAction(copy);
    box.exec();
}

} // namespace platform
