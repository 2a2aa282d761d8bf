// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace controls {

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

} // namespace

DeferredIconStyle::DeferredIconStyle() = default;

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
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

} // namespace controls
