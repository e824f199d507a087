#include "settings_flags.h"

QString Flag_Meaning(int k)
{
    switch (k) {
    case 1: return QStringLiteral("списъкът със задачите е достъпен");
    case 2: return QStringLiteral("\"Връщане към урока\" при избор на задача (с флаг 11)");
    case 3: return QStringLiteral("часовникът на задачата се вижда");
    case 4: return QStringLiteral("речникът е достъпен");
    case 5: return QStringLiteral("допълнителното упътване се дава след времето за упътване");
    case 6: return QStringLiteral("решението на автора се показва при изтичане на времето");
    case 7: return QStringLiteral("менюто \"Цвят/шрифт\" е достъпно");
    case 8: return QStringLiteral("списъкът на задачите по сложност е достъпен");
    case 9: return QStringLiteral("\"Допълнителен материал\" е достъпен");
    case 10: return QStringLiteral("планът и учебният материал са достъпни");
    case 11: return QStringLiteral("\"Запис само решение\" е достъпен");
    case 12: return QStringLiteral("при изход се записва отчет за учителя");
    case 13: return QStringLiteral("стрелката за времето се показва");
    case 14: return QStringLiteral("\"Допълнително\" (още задачи) е достъпно");
    case 15: return QStringLiteral("\"Запис условие+решение\" е достъпен");
    case 16: return QStringLiteral("\"Задачи/Речник\" е достъпно от началото и след всяка точка");
    case 17: return QStringLiteral("планът не се заключва, докато тече времето на точка");
    case 18: return QStringLiteral("времето на точка продължава, а не започва отначало");
    case 19: return QStringLiteral("лентата на напредъка; раздели 3 и 5 на информацията");
    case 20: return QStringLiteral("раздели 4 и 6 на информацията за урока");
    case 21: return QStringLiteral("раздели 5 и 7 на информацията за урока");
    case 22: return QStringLiteral("раздели 6 и 8 на информацията за урока");
    case 23: return QStringLiteral("раздели 7 и 9 на информацията за урока");
    case 24: return QStringLiteral("менютата \"Фокус\" са достъпни");
    case 25: return QStringLiteral("въпрос преди задача с повишена трудност");
    case 26: return QStringLiteral("списъкът на задачите по вид решение е достъпен");
    case 31: return QStringLiteral("текстовете на задачите са кодирани");
    default: return QStringLiteral("без действие");
    }
}

QString Information_Section_Caption(int k)
{
    switch (k) {
    case 1: return QStringLiteral("Допълнителен материал");
    case 2: return QStringLiteral("Използвана литература & Internet site");
    case 3: return QStringLiteral("Държавни образователни изисквания");
    case 4: return QStringLiteral("Продължителност на урока");
    case 5: return QStringLiteral("Цел на урока");
    case 6: return QStringLiteral("Междупредметни връзки");
    case 7: return QStringLiteral("Вътрешно предметни връзки");
    case 8: return QStringLiteral("Необходими пособия");
    case 9: return QStringLiteral("Ход на урока");
    default: return QString();
    }
}
