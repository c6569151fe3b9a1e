#pragma once

#include <QLineEdit>
#include <QRegularExpression>

// Validator of IpV6Edit: full and compressed forms in lower-case hexadecimal,
// a link-local "fe80" address with a zone suffix after '%', and forms ending
// in a dotted IPv4 address.
extern const QRegularExpression ipV6EditRegExp;

// A line edit for an IPv6 address; an emptied field shows "::".
class IpV6Edit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IpV6Edit(QWidget *parent = nullptr);

    // An empty text shows "::"; any other text is shown as given.
    void setText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
