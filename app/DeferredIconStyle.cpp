// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/DeferredIconStyle.h"

#include "platform/FolderNames.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

#include <functional>
#include <memory>
#include <optional>

namespace {

// An icon engine that asks for the real icon the first time anything of it
// is wanted, and from then on answers with it.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : shared_(std::make_shared<Shared>(Shared{std::move(make), std::nullopt}))
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Not null before it is read: a button shows an icon that it has.
    bool isNull() override { return shared_->icon ? shared_->icon->isNull() : false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Shared {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };
    DeferredIconEngine(const DeferredIconEngine &other) = default;

    const QIcon &icon()
    {
        if (!shared_->icon)
            shared_->icon = shared_->make();
        return *shared_->icon;
    }

    std::shared_ptr<Shared> shared_;
};

// The theme names the style looks up for the icons a report box shows.
QString themeNameOf(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_MessageBoxInformation: return QStringLiteral("dialog-information");
    case QStyle::SP_DialogOkButton: return QStringLiteral("dialog-ok");
    default: return {};
    }
}

// `name` and the shorter names an icon loader falls back to ("dialog" for
// "dialog-information").
QSet<QString> namesFor(QString name)
{
    QSet<QString> names;
    for (; !name.isEmpty(); name.truncate(std::max(qsizetype(0), name.lastIndexOf(u'-'))))
        names.insert(name);
    return names;
}

// The themes a theme inherits from, as its index names them.
QStringList parentsOf(const QString &folder)
{
    QFile index(folder + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = index.readAll();
    constexpr QByteArrayView key = "\nInherits=";
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    const QString line = QString::fromUtf8(text.mid(from, text.indexOf('\n', from) - from)).trimmed();
    QStringList parents = line.split(u',', Qt::SkipEmptyParts);
    for (QString &parent : parents)
        parent = parent.trimmed();
    return parents;
}

// Whether any file an icon loader may give for `name` lies in the themes
// Qt would search, their parents or its fallback folders. It reads the
// folders' file names only, where the loader would parse each theme's whole
// index (hicolor's alone has thousands of lines): a file of that name
// anywhere in a theme counts, so the answer errs towards yes.
bool themesMayHold(const QString &name)
{
    const QSet<QString> names = namesFor(name);
    QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    QSet<QString> seen;
    for (qsizetype i = 0; i < themes.size(); ++i) {
        const QString theme = themes.at(i);
        if (theme.isEmpty() || seen.contains(theme))
            continue;
        seen.insert(theme);
        for (const QString &base : QIcon::themeSearchPaths()) {
            const QString folder = base + u'/' + theme;
            if (!QFileInfo(folder).isDir())
                continue;
            if (platform::folderHoldsName(folder, names, true))
                return true;
            themes.append(parentsOf(folder));
        }
    }
    for (const QString &folder : QIcon::fallbackSearchPaths())
        if (platform::folderHoldsName(folder, names, false))
            return true;
    return false;
}

} // namespace

DeferredIconStyle::DeferredIconStyle() = default;

QIcon DeferredIconStyle::reportIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // The answer holds for the theme it was found for.
    const QString theme = QIcon::themeName();
    if (theme != themeOfUnthemed_) {
        themeOfUnthemed_ = theme;
        unthemed_.clear();
    }
    if (const auto found = unthemed_.constFind(icon); found != unthemed_.constEnd()) {
        if (found->isNull())
            return QProxyStyle::standardIcon(icon, option, widget);
        return *found;
    }
    if (theme.isEmpty() || themesMayHold(themeNameOf(icon))) {
        unthemed_.insert(icon, QIcon());
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // No theme has it: the style's own icon, which it gives once the theme
    // lookup fails, without the lookup.
    const bool aware = QGuiApplication::desktopSettingsAware();
    QGuiApplication::setDesktopSettingsAware(false);
    const QIcon own = QProxyStyle::standardIcon(icon, option, widget);
    QGuiApplication::setDesktopSettingsAware(aware);
    unthemed_.insert(icon, own);
    return own;
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (!themeNameOf(icon).isEmpty())
        return reportIcon(icon, option, widget);
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option does not outlive this call; the widget may not outlive the
    // icon. Both only pick the direction, which the style reads from the
    // widget's layout direction.
    const QPointer<QWidget> owner(const_cast<QWidget *>(widget));
    const QPointer<DeferredIconStyle> style(const_cast<DeferredIconStyle *>(this));
    return QIcon(new DeferredIconEngine([style, owner, icon]() -> QIcon {
        if (!style)
            return {};
        return style->QProxyStyle::standardIcon(icon, nullptr, owner.data());
    }));
}
