#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>

// Validator of IpV4Edit: exactly three dots; the first octet empty or 1 to
// 255, the others empty or 0 to 255, none with a leading zero.
extern const QRegularExpression rexpIpAddressEdit;
// One octet of a finished address: 0 to 255 without a leading zero.
extern const QString octCheck;
// A finished IPv4 address as pages check it before saving: four octets of
// octCheck joined by dots. An empty octet ("1..2.3") does not pass.
extern const QRegularExpression rexpIpAddressCheck;

// A line edit for a dotted IPv4 address. The text keeps its three dots while
// the user types; digits fill the octet at the cursor and move on to the next
// octet when this one cannot take another digit; Backspace and Delete jump over
// the dots; an emptied field shows "0.0.0.0".
class IpV4Edit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IpV4Edit(QWidget *parent = nullptr);

    // An empty text shows "0.0.0.0"; any other text is shown as given.
    void setText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
