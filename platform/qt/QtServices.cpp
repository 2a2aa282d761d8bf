#include "QtServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace platform {

core::Date SystemClock::today() const
{
    return core::Date::fromQDate(QDate::currentDate());
}

void QtMessageBoxes::show(QWidget *owner, const QString &text, int style,
                          const std::optional<QString> &title)
{
    const QMessageBox::Icon icon = (style & 0x70) == kStyleInformation ? QMessageBox::Information
                                                                       : QMessageBox::NoIcon;
    QMessageBox box(icon, title.value_or(QCoreApplication::applicationName()), text,
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void DesktopShell::open(QWidget *, const QString &, const QString &target, const QString &,
                        const QString &, int)
{
    // The desktop's opener has no verbs, owners or show commands. Its answer
    // is not examined: with no handler the click simply does nothing.
    QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

} // namespace platform
