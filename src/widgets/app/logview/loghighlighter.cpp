#include "loghighlighter.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextDocument>

LogHighlighter::LogHighlighter(QTextDocument *parent)
    : QSyntaxHighlighter(parent)
{
}

void LogHighlighter::highlightBlock(const QString &text)
{
    struct Rule
    {
        QLatin1String prefix;
        Qt::GlobalColor colour;
    };
    // The first prefix of this list found anywhere in the line decides,
    // wherever in the line another one stands.
    static const Rule rules[] = {
        {QLatin1String("[T]: "), Qt::darkGray},
        {QLatin1String("[I]: "), Qt::darkBlue},
        {QLatin1String("[W]: "), Qt::darkYellow},
        {QLatin1String("[E]: "), Qt::red},
    };
    for (const Rule &rule : rules) {
        if (!text.contains(rule.prefix))
            continue;
        // Every prefix ends in "]: ", so the line holds one.
        const int start = text.indexOf(QLatin1String("]: ")) + 3;
        QTextCharFormat format;
        format.setForeground(QColor(rule.colour));
        setFormat(start, text.size() - start, format);
        return;
    }
}
