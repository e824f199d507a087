/*
 * Assigns menu mnemonics by putting an ampersand before a caption's first letter not yet taken,
 * comparing letters in lower case, and binds Escape to closing a window.
 */
#include "keyboard.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>

namespace {

// The letter underlined in a caption, if any ("&&" is a literal ampersand).
QChar Mnemonic_Of(const QString &caption)
{
    // Stops one short of the end, so a trailing ampersand names nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

void Underline_Free_Letter(QAction *action, QString &taken)
{
    const QString caption = action->text();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // The character after every ampersand is passed over, not only a second ampersand.
            ++i; // "&&", a literal ampersand
            continue;
        }
        const QChar letter = caption[i].toLower();
        if (!letter.isLetter() || taken.contains(letter))
            continue;
        taken.append(letter);
        // Example: with taken "f", "File list" becomes "F&ile list" and taken becomes "fi"; a
        // caption with no free letter stays as it is.
        action->setText(caption.left(i) + QLatin1Char('&') + caption.mid(i));
        return;
    }
}

} // namespace

void Give_Mnemonics(const QList<QAction *> &actions)
{
    QString taken;
    for (QAction *action : actions)
        Underline_Free_Letter(action, taken);
}

void Give_Mnemonic(QAction *action, const QList<QAction *> &others)
{
    QString taken;
    for (const QAction *other : others) {
        const QChar letter = Mnemonic_Of(other->text());
        if (!letter.isNull())
            taken.append(letter);
    }
    Underline_Free_Letter(action, taken);
}

void Close_On_Escape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Fires while any widget of the window has the focus; the shortcut is parented to the window
    // and goes with it.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
