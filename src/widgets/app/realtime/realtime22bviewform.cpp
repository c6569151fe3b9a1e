/*
 * Fills the table of live values from three protocol signals. Titles go straight into the name
 * cells, the type table is only stored, and each data record rewrites all value cells using the
 * types stored at that moment. Both kinds of cell are located through rowOf and nameColumnOf, so
 * the two updates agree on where a parameter sits.
 */
#include "realtime22bviewform.h"
#include "ui_realtime22bviewform.h"

#include "protocol.h"
#include "settingsrecord.h"

#include <QHeaderView>
#include <QTableWidgetItem>
#include <cmath>

namespace {

constexpr int parameterCount = records::kRealtimeParameterCount;

// Parameters run down a column pair before moving to the next: k = 37 gives row 5 and name column
// 4, with its value in column 5.
int rowOf(int k) { return k % RealTime22bViewForm::rowCount; }
int nameColumnOf(int k) { return 2 * (k / RealTime22bViewForm::rowCount); }

// The integer value truncated toward zero, modulo 2^32: its low 32 bits.
// Exact for every finite float (fmod is exact), so a value beyond 32 bits is
// reduced instead of converted out of range.
uint32_t low32Bits(float value)
{
    // fmod keeps the sign of its first argument, so negatives need 2^32 added: -1.7 truncates to
    // -1 and becomes 4294967295.
    double reduced = std::fmod(std::trunc(double(value)), 4294967296.0);
    if (reduced < 0)
        reduced += 4294967296.0;
    return uint32_t(reduced);
}

} // namespace

RealTime22bViewForm::RealTime22bViewForm(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::RealTime22bViewForm>())
{
    ui->setupUi(this);

    QTableWidget *table = ui->twParams;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setRowCount(rowCount);
    table->setColumnCount(columnCount);
    QStringList headers;
    for (int column = 0; column < columnCount; ++column)
        headers << (column % 2 == 0 ? tr("Name") : tr("Value"));
    table->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < columnCount; ++column) {
        if (column % 2 == 0) {
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
            table->setColumnWidth(column, valueColumnWidth);
        }
    }
    // The updates look cells up with item(), which is null for a cell never set, and they skip
    // null cells. Without these empty items nothing would appear.
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column)
            table->setItem(row, column, new QTableWidgetItem());
    }
}

RealTime22bViewForm::~RealTime22bViewForm() = default;

void RealTime22bViewForm::setProtocol(Protocol *protocol)
{
    if (protocol == m_protocol)
        return;
    // The old connections must go before the pointer is replaced, or the page would show values
    // from both protocols. Passing null just stops the listening.
    if (m_protocol)
        disconnect(m_protocol, nullptr, this, nullptr);
    m_protocol = protocol;
    connectWithProtocol();
}

Protocol *RealTime22bViewForm::protocol() const
{
    return m_protocol;
}

void RealTime22bViewForm::connectWithProtocol()
{
    if (!m_protocol)
        return;
    connect(m_protocol, &Protocol::RealtimeTitleReceived, this, &RealTime22bViewForm::nameUpdated,
            Qt::UniqueConnection);
    connect(m_protocol, &Protocol::RealtimeDataTypesTableReceived, this,
            &RealTime22bViewForm::typeUpdated, Qt::UniqueConnection);
    connect(m_protocol, &Protocol::RealtimeDataReceived, this, &RealTime22bViewForm::dataUpdated,
            Qt::UniqueConnection);
}

QString RealTime22bViewForm::formatValue(float value, uint8_t type)
{
    const bool integerType = type == uint32_type || type == uint32HEX_type || type == int32_type;
    // Must precede the switch, since converting NaN or infinity to an integer is undefined. The
    // type condition keeps unknown types blank even for such values.
    if ((integerType || type == float32_type) && !std::isfinite(value))
        return QString::number(double(value), 'g', 6);
    switch (type) {
    case uint32_type:
        return QString::number(low32Bits(value));
    case uint32HEX_type:
        // Pads to eight hex digits: 255 becomes 0x000000ff.
        return QStringLiteral("0x%1").arg(low32Bits(value), 8, 16, QLatin1Char('0'));
    case int32_type:
        return QString::number(int32_t(low32Bits(value)));
    case float32_type:
        return QString::number(double(value), 'g', 6);
    default:
        return QString();
    }
}

void RealTime22bViewForm::typeUpdated(const s_UsbTxRtmDataTypesTable &s)
{
    // Cells already shown keep their text until the next data record. Before the first table
    // arrives all types are zero, which formats as empty text.
    m_types = s;
}

void RealTime22bViewForm::nameUpdated(const s_UsbTxRtmTitles &s)
{
    // The index comes from the received record, so it is checked before it selects a cell; a title
    // outside the range is dropped.
    const int k = s.TableNum;
    if (k < 0 || k >= parameterCount)
        return;
    // The zero bytes that pad the title are not part of it.
    if (QTableWidgetItem *item = ui->twParams->item(rowOf(k), nameColumnOf(k)))
        item->setText(QString::fromLocal8Bit(s.Title, int(records::textLength(s.Title, sizeof s.Title))));
}

void RealTime22bViewForm::dataUpdated(const s_UsbRealtimeDataRead &s)
{
    for (int k = 0; k < parameterCount; ++k) {
        const float value = s.RealtimeViewData[k];
        if (QTableWidgetItem *item = ui->twParams->item(rowOf(k), nameColumnOf(k) + 1))
            item->setText(formatValue(value, m_types.Data.USB_DataType[k]));
    }
}
