/*
 * Builds a copy of the lesson player's first screen with plain Qt widgets and runs the event loop,
 * with no behaviour behind the menus. The plan text comes from resources: its first non-empty line
 * is the topic, and each later line becomes a plan item. All geometry is written in twips and
 * turned into pixels from the primary screen's logical DPI. The window is shown, handed to the
 * caller's callback, and then the application's event loop runs.
 */
#include "same_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QIcon>
#include <QTextEdit>
#include <QScreen>
#include <QSvgRenderer>

namespace {

// The design's appearance: Times New Roman 12 in the text fields and the
// plan, dark red window, green fields with near-black text, red captions.
const QColor Window_Colour(128, 0, 0);
const QColor Field_Colour(0, 128, 0);
const QColor Field_Text_Colour(8, 0, 0);
const QColor Caption_Colour(192, 0, 0);

// Uses the primary screen's logical horizontal DPI, or 96 when there is no screen or it reports
// zero or less.
double Dpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
}

int Px(int twips)
{
    // A twip is 1/1440 inch, so at 96 dpi the 735-twip caption width gives qRound(735 × 96 / 1440)
    // = 49 px.
    return qRound(twips * Dpi() / 1440.0);
}

// Setting both Window and Base colours makes labels and the text and list views fill with the same
// background. Without autoFill, a label would not paint its Window colour.
void Place(QWidget *w, int left, int top, int width, int height, const QColor &background)
{
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A QTextEdit: of Qt's multi-line fields the one that draws this screen with
// the fewest instructions, so that the floor is the leanest program there is.
QTextEdit *Field(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *f = new QTextEdit(parent);
    f->setPlainText(text);
    Place(f, left, top, width, height, Field_Colour);
    QPalette p = f->palette();
    p.setColor(QPalette::Text, Field_Text_Colour);
    f->setPalette(p);
    f->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f->setReadOnly(true);
    return f;
}

QLabel *Label(QWidget *parent, const QString &caption, int left, int top, int width, int height, const QColor &background)
{
    auto *l = new QLabel(caption, parent);
    Place(l, left, top, width, height, background);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The topic picture, scaled into its box with its proportions kept.
QPixmap Topic_Picture(const QSize &box)
{
    // The SVG is tried before the PNG, and the first resource that opens decides the result. If
    // neither opens, a null pixmap comes back and the label stays empty.
    for (const char *name : {":/same_screen/topic.svg", ":/same_screen/topic.png"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        // A PNG is always scaled to fit the box, larger or smaller.
        if (file.fileName().endsWith(QLatin1String(".png")))
            return QPixmap::fromImage(QImage::fromData(data).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QSvgRenderer svg(data);
        QSize size = svg.defaultSize();
        // An SVG keeps its default size unless it exceeds the box in either direction, so it is
        // only ever shrunk, never enlarged.
        if (size.width() > box.width() || size.height() > box.height())
            size = size.scaled(box, Qt::KeepAspectRatio);
        QPixmap pixmap(size);
        // The transparent fill lets the label's window colour show around the drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        return pixmap;
    }
    return QPixmap();
}

} // namespace

int Run_Same_Screen(QApplication &app, const std::function<void(QWidget &)> &shown)
{
    QStringList plan;
    QFile plan_file(QStringLiteral(":/same_screen/plan.txt"));
    if (plan_file.open(QIODevice::ReadOnly | QIODevice::Text))
        plan = QString::fromUtf8(plan_file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString topic = plan.value(0);

    // The player's window icon, as the player sets it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lesson-player.svg")));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Електронен урок по физика ") + topic);
    QMenuBar *bar = window.menuBar();
    QMenu *information = bar->addMenu(QStringLiteral("Информация за урока"));
    // In menu captions a single & marks a shortcut letter, so && shows a literal ampersand.
    for (const char *caption : {"Допълнителен материал", "Използвана литература && Internet site",
                                "Държавни образователни изисквания", "Продължителност на урока", "Цел на урока",
                                "Междупредметни връзки", "Вътрешно предметни връзки", "Необходими пособия",
                                "Ход на урока"})
        information->addAction(QString::fromUtf8(caption));
    bar->addAction(QStringLiteral("Задачи/Речник"));
    bar->addAction(QStringLiteral("Фокус"));
    bar->addAction(QStringLiteral("Цвят/шрифт"));
    QMenu *authors = bar->addMenu(QStringLiteral("Автори"));
    for (const char *caption : {"Спонсор", "Автор на урока", "За програмата"})
        authors->addAction(QString::fromUtf8(caption));
    bar->addAction(QStringLiteral("Изход"));

    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    QPalette p = client->palette();
    p.setColor(QPalette::Window, Window_Colour);
    client->setPalette(p);
    client->setAutoFillBackground(true);

    Field(client, topic, 1150, 160, 10000, 900);
    Field(client, QStringLiteral("Съдържание на избраната точка/подточка от урока\n"), 1845, 2505, 9360, 4305);
    auto *list = new QListWidget(client);
    Place(list, 1150, 1200, 10000, 1200, Field_Colour);
    list->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    // Index 0 is the topic, so plan items start at 1. mid(4) gives an empty item for a line of
    // four characters or fewer.
    for (int i = 1; i < plan.size(); ++i)
        list->addItem(plan[i].mid(4)); // "001 " before the title
    Label(client, QStringLiteral("План"), 100, 1200, 735, 420, Caption_Colour);
    Label(client, QString(), 360, 7200, 11000, 355, Window_Colour);
    Label(client, QString(), 11400, 495, 1195, 5000, Window_Colour);
    Label(client, QStringLiteral("Тема"), 100, 165, 735, 420, Caption_Colour);
    QLabel *picture = Label(client, QString(), 150, 2520, 1545, 2160, Window_Colour);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pixmap is sized from the label's size, which Place has already set in pixels.
    picture->setPixmap(Topic_Picture(picture->size()));

    // The client area is 11880 × 8190 twips (792 × 546 px at 96 dpi). The menu bar's height is
    // added because the central widget sits below it.
    window.resize(Px(11880), Px(8190) + bar->sizeHint().height());
    window.show();
    // The callback runs after show() but before exec(), so an event filter it installs sees the
    // window's first paint.
    if (shown)
        shown(window);
    return app.exec();
}
