// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/DeferredIconStyle.h"

#include "platform/FolderNames.h"

#include <QDateTime>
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

// A theme's icon cache (icon-theme.cache, as gtk-update-icon-cache writes
// it: big-endian, a hash table of icon names and the list of the theme's
// folders), where it is current for every folder it lists, as Qt's icon
// loader takes it; none where it is missing, stale or of another version.
class IconCache {
public:
    explicit IconCache(const QString &folder)
    {
        QFile file(folder + QStringLiteral("/icon-theme.cache"));
        const QDateTime written = QFileInfo(file).lastModified();
        if (!written.isValid() || written < QFileInfo(folder).lastModified() || !file.open(QIODevice::ReadOnly))
            return;
        data_ = file.readAll();
        if (word16(0) != 1 || word16(2) != 0)
            return;
        const quint32 folders = word32(8);
        const quint32 count = word32(folders);
        if (count == 0xffffffff)
            return;
        for (quint32 i = 0; i < count; ++i) {
            const char *inner = text(word32(folders + 4 + 4 * i));
            if (!inner || written < QFileInfo(folder + u'/' + QString::fromUtf8(inner)).lastModified())
                return;
        }
        valid_ = true;
    }

    bool isValid() const { return valid_; }

    bool holds(const QByteArray &name) const
    {
        const quint32 hash = word32(4);
        const quint32 buckets = word32(hash);
        if (buckets == 0)
            return false;
        quint32 h = quint32(qint32(static_cast<signed char>(name.isEmpty() ? 0 : name.at(0))));
        for (qsizetype i = 1; i < name.size(); ++i)
            h = (h << 5) - h + quint32(qint32(static_cast<signed char>(name.at(i))));
        // A chain of entries: the next one's offset, the name's, the images'.
        for (quint32 entry = word32(hash + 4 + 4 * (h % buckets)), steps = 0; entry != 0xffffffff && steps < 100000;
             entry = word32(entry), ++steps) {
            const char *found = text(word32(entry + 4));
            if (!found)
                return false;
            if (name == found)
                return true;
        }
        return false;
    }

private:
    quint32 word16(quint32 at) const
    {
        if (qsizetype(at) + 2 > data_.size())
            return 0xffffffff;
        return quint32(quint8(data_[at])) << 8 | quint8(data_[at + 1]);
    }
    quint32 word32(quint32 at) const
    {
        if (qsizetype(at) + 4 > data_.size())
            return 0xffffffff;
        return quint32(quint8(data_[at])) << 24 | quint32(quint8(data_[at + 1])) << 16
            | quint32(quint8(data_[at + 2])) << 8 | quint8(data_[at + 3]);
    }
    // A name that ends within the file.
    const char *text(quint32 at) const
    {
        if (qsizetype(at) >= data_.size() || data_.indexOf('\0', at) < 0)
            return nullptr;
        return data_.constData() + at;
    }

    QByteArray data_;
    bool valid_ = false;
};

// Whether a theme's folder holds a file for one of `names`: by its icon
// cache where that is current, else by the names of its files.
bool themeFolderHolds(const QString &folder, const QSet<QString> &names)
{
    const IconCache cache(folder);
    if (!cache.isValid())
        return platform::folderHoldsName(folder, names, true);
    for (const QString &name : names)
        if (cache.holds(name.toUtf8()))
            return true;
    return false;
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
// index (hicolor's alone has thousands of lines): the theme's icon cache
// where it is current, as the loader reads it, else a file of that name
// anywhere in the theme, so that the answer errs towards yes.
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
            if (themeFolderHolds(folder, names))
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
