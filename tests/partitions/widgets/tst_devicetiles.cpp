// The device tiles of a partition page: their size, the signal bar and a
// tile painted into an image.

#include "coordinatorcore.h"
#include "modeltesthelpers.h"
#include "panelsession.h"
#include "partition.h"
#include "sensoritemdelegate.h"
#include "sensoritemmodel.h"
#include "sensorlistview.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// Bit 4 (0x10) of WebIndicationInBits.all. paintedTile() sets it and expects the red of
// s_ColorSettings; with no bit set, viewingModeHasNoSignalBar() expects gray.
constexpr uint32_t tileBitAlarm = 1u << 4;

Sensor::SPtr tileDevice(PanelSession *session, uint8_t type, int8_t rssi, uint32_t bits = 0)
{
    auto device = Sensor::SPtr::create(session, 3, testRecords::fullSensor(type, 1, QStringLiteral("Hall"), 77));
    device->enable(true);
    // The status is read, changed in three fields and handed back, so its other fields keep the
    // values the device was created with.
    s_SensorIntData status = device->status();
    status.WebIndicationInBits.all = bits;
    status.SupplyMainVoltage = 3000;
    // The level goes in as an unsigned byte: -40 becomes 216 (0xD8). Widening the int8_t directly
    // would store -40, with the high byte set as well.
    status.SignalLevel = int16_t(uint8_t(rssi));
    device->updateStatus(status);
    return device;
}

// Paints the first tile of the model into a white image of the tile's size.
struct PaintedTile
{
    // The constructor does all the painting, so whatever affects the look, such as the viewing
    // mode or the status bits, has to be set before a PaintedTile is made. The device joins the
    // partition before the model is built on it, because index(0, 0) is used right after.
    PaintedTile(PanelSession *session, const Sensor::SPtr &device)
        : partition(Partition::SPtr::create(session, 1, Partition::Yes, Partition::Real))
    {
        partition->addSensor(device);
        model.reset(new SensorItemModel(partition));
        view.setModel(model.get());
        // initFrom() also copies the rectangle of the view, so it comes before the tile's own
        // rectangle is set.
        option.initFrom(&view);
        option.decorationSize = QSize(96, 96);
        option.font.setPointSize(11);
        // The size hint depends on the decoration size and the font, so both are set first. The
        // image then takes its size from this rectangle.
        option.rect = QRect(QPoint(0, 0), delegate.sizeHint(option, model->index(0, 0)));
        image = QImage(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // The painter is local and ends with the constructor, so the tests read the finished
        // image.
        QPainter painter(&image);
        delegate.paint(&painter, option, model->index(0, 0));
    }

    // The signal bar: left, top and bottom.
    int barLeft() const { return option.decorationSize.width() + 10; }
    int barTop() const { return QFontMetrics(option.font).lineSpacing() / 2; }
    // The last pixel row of a bar that is 40 pixels shorter than the tile. A tile 116 high has a
    // bar of 76 rows, from barTop() to barTop() + 75, hence 41 and not 40.
    int barBottom() const { return barTop() + option.rect.height() - 41; }

    Partition::SPtr partition;
    // Members are destroyed from last to first, so the view goes before the model it shows, and
    // the model before its partition.
    std::unique_ptr<SensorItemModel> model;
    SensorListView view;
    SensorItemDelegate delegate;
    QStyleOptionViewItem option;
    QImage image;
};

bool greenish(QRgb pixel)
{
    // The limits on red and blue keep white out, whose green is 255 too, and leave some room for
    // shading of the fill.
    return qGreen(pixel) > 150 && qRed(pixel) < 150 && qBlue(pixel) < 150;
}

} // namespace

class TestDeviceTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ensureLogger(); }
    void signalFill_data();
    void signalFill();
    void tileSize_data();
    void tileSize();
    void paintedTile();
    void viewingModeHasNoSignalBar();
    void tileWithoutDeviceDrawsNothing();
};

void TestDeviceTiles::signalFill_data()
{
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("fill");
    // The rows agree with rssi + 130, capped at 99: -40 gives 90, -31 just reaches 99, and -10
    // would give 120 but stays at 99. The lowest int8_t value, -128, still gives 2.
    QTest::newRow("-40") << -40 << 90;
    QTest::newRow("-31") << -31 << 99;
    QTest::newRow("-10") << -10 << 99;
    QTest::newRow("-120") << -120 << 10;
    QTest::newRow("-128") << -128 << 2;
}

void TestDeviceTiles::signalFill()
{
    QFETCH(int, rssi);
    QFETCH(int, fill);
    QCOMPARE(SensorItemDelegate::signalFill(int8_t(rssi)), fill);
}

void TestDeviceTiles::tileSize_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("small font") << 8;
    QTest::newRow("large font") << 20;
}

void TestDeviceTiles::tileSize()
{
    QFETCH(int, pointSize);
    SensorItemDelegate delegate;
    QStyleOptionViewItem option;
    option.decorationSize = QSize(96, 96);
    option.font.setPointSize(pointSize);
    const QFontMetrics metrics(option.font);
    const int lines = 6 * metrics.lineSpacing();
    // An invalid index is enough here: the expected size comes from the font and the decoration
    // size alone.
    const QSize size = delegate.sizeHint(option, QModelIndex());
    // Six text lines decide the height once they exceed 115 pixels. A line spacing of 20 gives
    // 120; a spacing of 14 gives 84, so the height is 116.
    QCOMPARE(size.height(), 96 + 19 < lines ? lines : 116);
    QCOMPARE(size.width(),
             metrics.horizontalAdvance(QStringLiteral("(апп.: 00.00 прог.: 00.00)             ")) + 96);
}

void TestDeviceTiles::paintedTile()
{
    CoordinatorCore coordinator;
    PaintedTile tile(coordinator.session(), tileDevice(coordinator.session(), 2, -40, tileBitAlarm));
    const QImage &image = tile.image;
    // The alarm colour fills the tile.
    QCOMPARE(QColor(image.pixel(image.width() - 40, 8)).rgb(), Sensor::s_ColorSettings::red.rgb());
    // The bar is filled 90 % from its bottom, green at the bottom.
    const int x = tile.barLeft() + 2;
    const int bottom = tile.barBottom();
    const int height = tile.option.rect.height() - 40;
    QVERIFY(greenish(image.pixel(x, bottom - 2)));
    // With a bar height of 76, 90 % is 68.4, cut to 68, so the fill ends 68 pixels above the
    // bottom.
    const int end = bottom - int(height / 100.0 * 90);
    // Comparing two pixels to either side of the edge leaves room for rounding and antialiasing.
    QVERIFY(image.pixel(x, end - 2) != image.pixel(x, end + 2));
    // Its outline is dark (black, antialiased over the fill).
    QVERIFY(qGray(image.pixel(tile.barLeft(), (tile.barTop() + bottom) / 2)) < 100);
}

void TestDeviceTiles::viewingModeHasNoSignalBar()
{
    CoordinatorCore coordinator;
    // Set before the tile is made, because the PaintedTile constructor already paints.
    coordinator.session()->setViewingMode(true);
    PaintedTile tile(coordinator.session(), tileDevice(coordinator.session(), 2, -40));
    const QImage &image = tile.image;
    const QRgb background = Sensor::s_ColorSettings::gray.rgb();
    QCOMPARE(QColor(image.pixel(image.width() - 40, 8)).rgb(), background);
    // Two points that lie on the fill and the outline of the bar in a normal tile; here both must
    // show the plain background.
    QCOMPARE(QColor(image.pixel(tile.barLeft() + 2, tile.barBottom() - 2)).rgb(), background);
    QCOMPARE(QColor(image.pixel(tile.barLeft(), (tile.barTop() + tile.barBottom()) / 2)).rgb(), background);
}

void TestDeviceTiles::tileWithoutDeviceDrawsNothing()
{
    SensorItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 50, 50);
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, QModelIndex());
    // The painter is still in scope here, so it is ended by hand before the pixels are read.
    painter.end();
    // Steps of 7 run from 0 to 49, so the samples include the four corners of the image.
    for (int y = 0; y < 50; y += 7)
        for (int x = 0; x < 50; x += 7)
            QCOMPARE(image.pixel(x, y), QColor(Qt::white).rgb());
}

QTEST_MAIN(TestDeviceTiles)
#include "tst_devicetiles.moc"
