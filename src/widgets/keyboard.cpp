#include "keyboard.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>

void Give_Mnemonics(const QList<QAction *> &actions)
{
    QString taken;
    for (QAction *action : actions) {
        const QString caption = action->text();
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                ++i; // "&&", a literal ampersand
                continue;
            }
            const QChar letter = caption[i].toLower();
            if (!letter.isLetter() || taken.contains(letter))
                continue;
            taken.append(letter);
            action->setText(caption.left(i) + QLatin1Char('&') + caption.mid(i));
            break;
        }
    }
}

void Close_On_Escape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
