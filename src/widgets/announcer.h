#pragma once
// What a screen reader says without being asked: the time running out, a
// text that appears away from the focus (a new task's condition, a released
// hint, the solution, an information section).
//
// Qt 6.4 has no announcement of its own. Orca speaks a notification the
// moment it is shown, and a notification inside a status bar without its
// role's name; it speaks no change of a control that does not hold the
// focus (a label's text, a value other than a progress bar's as a
// percentage). So each window has one Announcer: an invisible status bar
// holding notifications, each shown anew, named by the words, for an
// announcement. Orca reads a notification's name when it comes to the event,
// which may be after the next announcement: a few notifications in turn keep
// announcements made close together apart.
#include <QString>
#include <QWidget>
#include <array>

class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);
    // Says `words` (nothing for empty words). The words stay the
    // notification's name until the next announcement.
    void Say(const QString &words);
    // The words said last (empty before any).
    QString Last_Said() const;

private:
    std::array<QWidget *, 4> m_notifications{};
    size_t m_next = 0;
    QString m_last;
};

// A lesson text as one announcement: its lines in one, each ending in a stop
// (a full stop where it has none), blank lines left out.
QString Spoken_Text(const QString &text);

// What a screen reader says of a picture that opens at full size, instead of
// its tooltip, which speaks of the mouse.
inline const QString Picture_Key_Description =
    QStringLiteral("Enter или интервал отваря изображението в пълен размер.");
