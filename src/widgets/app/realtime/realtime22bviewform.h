#pragma once

#include "realtimerecords.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class Protocol;

namespace Ui {
class RealTime22bViewForm;
}

// The "Realtime view" page of the Debug tools tab: 64 live values the panel
// sends unasked, in a table of 16 rows with four name/value column pairs.
// Parameter k has its title in row k mod 16, column 2·(k div 16), its value
// in the column to its right. The page only listens to the protocol.
class RealTime22bViewForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowCount = 16;
    static constexpr int columnCount = 8;
    static constexpr int valueColumnWidth = 120;

    explicit RealTime22bViewForm(QWidget *parent = nullptr);
    ~RealTime22bViewForm() override;

    // Listens to this protocol from now on (nothing when it is the one
    // already set); the previous protocol's connections to the page are
    // dropped.
    void setProtocol(Protocol *protocol);
    Protocol *protocol() const;

    // The text of a value of the given type (e_LogDataType); empty for the
    // types 0 to 3 and unknown ones. The integer types take the value
    // truncated toward zero modulo 2^32 (so one too large for 32 bits shows
    // its low 32 bits); a value that is not a number or infinite shows as
    // "nan", "inf" or "-inf" in every type.
    static QString formatValue(float value, uint8_t type);

public slots:
    void typeUpdated(const s_UsbTxRtmDataTypesTable &s);
    void nameUpdated(const s_UsbTxRtmTitles &s);
    void dataUpdated(const s_UsbRealtimeDataRead &s);

private:
    void connectWithProtocol();

    std::unique_ptr<Ui::RealTime22bViewForm> ui;
    QPointer<Protocol> m_protocol;
    s_UsbTxRtmDataTypesTable m_types{};
};
