#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>

class QRegularExpressionValidator;

// Validator of HostEdit in mode URL: an optional scheme of up to five of the
// letters h, t, p, f, s, u, d, an optional colon and up to two slashes, then at
// least two labels of letters, digits, '_' and '-', each starting with a letter
// or digit and each after the first preceded by one character.
extern const QRegularExpression hostEditRegExp;
// One octet while typing in mode IPv4: empty, one or two digits, or 100 to 255.
extern const QString octetEdit;
// Validator of HostEdit in mode IPv4: four octets of octetEdit joined by dots.
extern const QRegularExpression regExpIpAddressEdit;
// One octet of a complete address: one or two digits, or 100 to 255.
extern const QString octetCheck;
// A complete IPv4 address, no octet empty; it puts HostEdit in mode IPv4.
extern const QRegularExpression regExpIpAddressCheck;

// A line edit for a host name or URL (mode URL) or an IPv4 address (mode
// IPv4). It chooses its mode from the text, swaps its validator with the mode,
// and in mode IPv4 types like IpV4Edit; an emptied field shows "0.0.0.0" in
// mode URL.
class HostEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum InputMode { IPv4 = 0, URL = 1 };
    Q_ENUM(InputMode)

    explicit HostEdit(QWidget *parent = nullptr);

    // An empty text or "0.0.0.0" resets the edit; any other text chooses the
    // mode (IPv4 for a complete address, else URL) and is shown as given.
    void setText(const QString &text);
    InputMode getMode() const { return inputMode; }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void resetEdit();
    void setMode(InputMode mode);
    // The last step of every key press: which keys may be typed at all.
    void keyFilter(QKeyEvent *e);

    InputMode inputMode = URL;
    QRegularExpressionValidator *m_validator = nullptr;
};
