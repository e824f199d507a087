#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The status bar and its notification are only roles: they are drawn as
// nothing and take no input.
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *Announcer_Accessible(const QString &class_name, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *control = static_cast<QWidget *>(object);
    if (class_name == QLatin1String("Announcer"))
        return new RoleAccessible(control, QAccessible::StatusBar);
    if (class_name == QLatin1String("QWidget") && control->objectName() == QLatin1String("Announcement"))
        return new RoleAccessible(control, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(&Announcer_Accessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    for (QWidget *&notification : m_notifications) {
        notification = new QWidget(this);
        notification->setObjectName(QStringLiteral("Announcement"));
        notification->setFocusPolicy(Qt::NoFocus);
        notification->setGeometry(0, 0, 0, 0);
        notification->hide();
    }
}

void Announcer::Say(const QString &words)
{
    if (words.isEmpty())
        return;
    m_last = words;
    // Hidden and shown again: a screen reader hears each announcement as a
    // notification that appears, also the same words twice.
    QWidget *notification = m_notifications[m_next];
    m_next = (m_next + 1) % m_notifications.size();
    notification->hide();
    notification->setAccessibleName(words);
    notification->show();
}

QString Announcer::Last_Said() const
{
    return m_last;
}

QString Spoken_Text(const QString &text)
{
    static const QRegularExpression line_break(QStringLiteral("[\r\n]+"));
    QStringList lines;
    for (const QString &line : text.split(line_break)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A line without its own stop gets one: the reader pauses there.
        static const QString stops = QStringLiteral(".!?:;,…");
        lines.append(stops.contains(trimmed.back()) ? trimmed : trimmed + QLatin1Char('.'));
    }
    return lines.join(QLatin1Char(' '));
}
