// The program's real question box: a student typing an answer when a question
// pops up must not answer it by a letter or a space. Only Enter, Escape, a
// click, Alt with the underlined letter, or Space on a button reached by Tab
// answer it.
#include "widgets/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

const QString Question = QStringLiteral("Да премина ли към друга задача?");

struct Outcome
{
    bool open_after_key = false; // the box was still there once the key had had its effect
    bool answer = false;
};

// Asks the real box; while it is open, `act` does what the student does to it.
// A box still open afterwards is closed with Escape, which answers No.
Outcome Ask_While(bool no_is_default, const std::function<void(QMessageBox *)> &act)
{
    Outcome outcome;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no question box is open");
        // Its letters belong to the box only while it is the active window.
        box->activateWindow();
        if (!QTest::qWaitForWindowActive(box))
            qFatal("the question box did not become active");
        act(box);
        // A button answers through a short animated click.
        QTest::qWait(250);
        outcome.open_after_key = box->isVisible();
        if (outcome.open_after_key)
            QTest::keyClick(box, Qt::Key_Escape);
    });
    SystemDialogs dialogs;
    MessageBox_Request request;
    request.title = QStringLiteral("Електронен урок");
    request.text = Question;
    request.buttons = MessageBox_Request::Buttons::Yes_No;
    request.no_is_default = no_is_default;
    outcome.answer = dialogs.Ask(request);
    return outcome;
}

// The key goes where the keyboard's keys go: to the button with the focus.
void Type(QMessageBox *box, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

} // namespace

class TestQuestionBox : public QObject
{
    Q_OBJECT

    QTranslator bulgarian;

private slots:
    void initTestCase()
    {
        // The buttons as the program shows them: "&Да" and "&Не".
        QVERIFY(bulgarian.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }

    void keys_data()
    {
        QTest::addColumn<bool>("bulgarian_buttons");
        QTest::addColumn<bool>("no_is_default");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("answer");
        QTest::newRow("typed д") << true << true << 0x0414 << "д" << 0 << false << false;
        QTest::newRow("typed Д") << true << true << 0x0414 << "Д" << int(Qt::ShiftModifier) << false << false;
        QTest::newRow("typed н") << true << false << 0x041D << "н" << 0 << false << false;
        QTest::newRow("typed y, buttons untranslated") << false << true << int(Qt::Key_Y) << "y" << 0 << false << false;
        QTest::newRow("typed space") << true << false << int(Qt::Key_Space) << " " << 0 << false << false;
        QTest::newRow("Alt+Д") << true << true << 0x0414 << "" << int(Qt::AltModifier) << true << true;
        QTest::newRow("Alt+Y, buttons untranslated") << false << true << int(Qt::Key_Y) << "" << int(Qt::AltModifier)
                                                     << true << true;
        QTest::newRow("Enter on default No") << true << true << int(Qt::Key_Return) << "\r" << 0 << true << false;
        QTest::newRow("Enter on default Yes") << true << false << int(Qt::Key_Return) << "\r" << 0 << true << true;
        QTest::newRow("Escape") << true << false << int(Qt::Key_Escape) << "" << 0 << true << false;
    }
    void keys()
    {
        QFETCH(bool, bulgarian_buttons);
        QFETCH(bool, no_is_default);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, answered);
        QFETCH(bool, answer);
        if (bulgarian_buttons)
            QApplication::installTranslator(&bulgarian);
        const Outcome outcome = Ask_While(no_is_default, [&](QMessageBox *box) {
            Type(box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        });
        QApplication::removeTranslator(&bulgarian);
        QCOMPARE(!outcome.open_after_key, answered);
        QCOMPARE(outcome.answer, answer);
    }

    void space_after_tab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Tab to Да") << int(Qt::Key_Tab) << true;
        QTest::newRow("Shift+Tab to Да") << int(Qt::Key_Backtab) << true;
    }
    // A student who went to a button with Tab presses it with Space, as a
    // screen reader's user presses every other button.
    void space_after_tab()
    {
        QFETCH(int, tab);
        QFETCH(bool, answer);
        QApplication::installTranslator(&bulgarian);
        const Outcome outcome = Ask_While(true, [&](QMessageBox *box) {
            Type(box, Qt::Key(tab), QString());
            Type(box, Qt::Key_Space, QStringLiteral(" "));
        });
        QApplication::removeTranslator(&bulgarian);
        QVERIFY(!outcome.open_after_key);
        QCOMPARE(outcome.answer, answer);
    }

    void a_click_answers()
    {
        QApplication::installTranslator(&bulgarian);
        const Outcome outcome =
            Ask_While(true, [](QMessageBox *box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
        QApplication::removeTranslator(&bulgarian);
        QVERIFY(!outcome.open_after_key);
        QVERIFY(outcome.answer);
    }

    // A refused file's name is chosen by whoever sent it: every box shows it
    // as it is, never as a picture or a heading.
    void outside_text_shown_as_text_data()
    {
        QTest::addColumn<bool>("stop_message");
        QTest::newRow("the lesson's question box") << false;
        QTest::newRow("the start-up's stop message") << true;
    }
    void outside_text_shown_as_text()
    {
        QFETCH(bool, stop_message);
        const QString text = QStringLiteral("<img src=\"/etc/secret.png\"><h1>Урокът е наред, натиснете OK</h1>");
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                qFatal("no message box is open");
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                format = label->textFormat();
                shown = label->text();
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        if (stop_message) {
            Show_Stop_Message(QStringLiteral("Електронен урок"), text);
        } else {
            SystemDialogs dialogs;
            MessageBox_Request request;
            request.title = QStringLiteral("Електронен урок");
            request.text = text;
            dialogs.Ask(request);
        }
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }
};

QTEST_MAIN(TestQuestionBox)
#include "test_question_box.moc"
