// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/ClickLabel.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace controls {

namespace {

// Turns a left press and release inside a label into clicked(), and offers the same to assistive
// tools as a link. The first label constructed registers factory() with QAccessible, which asks it
// for an interface by class name. The press action then runs through click() to the same signal
// that the mouse handlers emit.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel *label) : QAccessibleWidget(label, QAccessible::Link) { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const ClickLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<ClickLabel *>(widget())->click();
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // The name is the meta-object's, so it must carry the namespace and follow any renaming of the
    // class.
    if (className == QLatin1String("controls::ClickLabel") && object && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel *>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared and accepted before the signal, so no member is touched after the slots have run.
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

} // namespace controls
