#pragma once

#include <QSyntaxHighlighter>

class QTextDocument;

// Colours the lines of the Logs view by their level prefix: the text after
// the first "]: " of a line takes the colour of the level, the time and the
// sender keep the default colour. Debug lines have no prefix and stay plain.
class LogHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit LogHighlighter(QTextDocument *parent);

protected:
    void highlightBlock(const QString &text) override;
};
