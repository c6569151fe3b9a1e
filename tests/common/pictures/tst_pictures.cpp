// Every picture the program names is in its resources and draws something:
// the literal paths of the sources and forms, and the paths built by tables
// (device pictures by type, partition state pictures, signal levels). State
// pictures of one family differ in shape, not only in colour.

#include "devicepictures.h"
#include "gsmstatuswidget.h"
#include "partitioncommandlinkbutton.h"
#include "pictures.h"
#include "resourceimages.h"
#include "sensorlistviewitem.h"
#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namedPictures_data();
    void namedPictures();
    void deviceTypePictures_data();
    void deviceTypePictures();
    void partitionStatePictures_data();
    void partitionStatePictures();
    void everyPictureIsNamed();
    void statePicturesDifferInShape_data();
    void statePicturesDifferInShape();

private:
    // Resource paths written in the sources and forms of the program.
    static QStringList pathsInSources();
    // The paths the tables build, over every input they take.
    static QStringList deviceTypePaths();
    static QStringList partitionStatePaths();
    static QStringList signalLevelPaths();
    // Empty when the picture loads and draws something, else what is wrong.
    static QString pictureFault(const QString &path);
    static bool manyColours(const QImage &image);
    // The picture at 32 x 32 reduced to its shapes: for each pixel 0 when
    // transparent, 1 when dark, 2 when light.
    static QByteArray shapes(const QString &path);
    static void addPathRows(const QStringList &paths);
};

void TestPictures::initTestCase()
{
    initPictures();
    initDevicePictures();
    QVERIFY2(QImageReader::supportedImageFormats().contains("svg"), "the SVG image plugin is missing");
}

QStringList TestPictures::pathsInSources()
{
    // A quoted resource path in code, or the text of an icon or pixmap
    // element in a form.
    static const QRegularExpression quoted(QStringLiteral("\"(:/{1,2}[^\"\\s]+)\""));
    static const QRegularExpression element(QStringLiteral(">(:/{1,2}[^<\\s]+)<"));
    QSet<QString> found;
    QDirIterator files(QStringLiteral(MORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                                   QStringLiteral("*.ui")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const bool form = file.fileName().endsWith(QLatin1String(".ui"));
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            if (line.trimmed().startsWith(QLatin1String("//")))
                continue;
            auto matches = (form ? element : quoted).globalMatch(line);
            while (matches.hasNext()) {
                const QString path = matches.next().captured(1);
                // Pictures only (not the translations), and no folder
                // prefix: the tables that complete those are tried whole.
                if (path.contains(QLatin1String("images/")) && !path.endsWith(QLatin1Char('/')))
                    found.insert(path);
            }
        }
    }
    QStringList paths = found.values();
    std::sort(paths.begin(), paths.end());
    return paths;
}

QStringList TestPictures::deviceTypePaths()
{
    QStringList paths;
    for (int type = 0; type <= 255; ++type)
        paths << SensorListViewItem::getIconPath(type);
    return paths;
}

QStringList TestPictures::partitionStatePaths()
{
    QStringList paths;
    for (int state = P_EVENT_NONE; state < P_EVENT_NUM; ++state)
        paths << PartitionCommandLinkButton::getStatusImage(e_p_event(state));
    paths << PartitionCommandLinkButton::getStatusImage(P_EVENT_Align);
    return paths;
}

QStringList TestPictures::signalLevelPaths()
{
    QStringList paths;
    for (int level = -128; level <= 127; ++level)
        paths << setSignalLevel(int8_t(level));
    return paths;
}

bool TestPictures::manyColours(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

QString TestPictures::pictureFault(const QString &path)
{
    if (!QFile::exists(path))
        return QStringLiteral("no resource ") + path;
    if (path.endsWith(QLatin1String(".gif"))) {
        QMovie movie(path);
        if (!movie.isValid() || !movie.jumpToFrame(0) || !manyColours(movie.currentImage()))
            return QStringLiteral("no animation in ") + path;
        return QString();
    }
    const QIcon icon = resourceIcon(path);
    if (icon.isNull())
        return QStringLiteral("no icon of ") + path;
    if (!manyColours(icon.pixmap(32, 32).toImage()))
        return QStringLiteral("nothing drawn by ") + path;
    if (!manyColours(resourcePixmap(path, QSize(16, 16)).toImage()))
        return QStringLiteral("no pixmap of ") + path;
    return QString();
}

void TestPictures::addPathRows(const QStringList &paths)
{
    QTest::addColumn<QString>("path");
    QStringList distinct = paths;
    distinct.removeDuplicates();
    for (const QString &path : qAsConst(distinct))
        QTest::newRow(qPrintable(path)) << path;
}

// The literal paths, and those the signal level table builds from its
// prefix for every level.
void TestPictures::namedPictures_data()
{
    addPathRows(pathsInSources() + signalLevelPaths());
}

void TestPictures::namedPictures()
{
    QFETCH(QString, path);
    const QString fault = pictureFault(path);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPictures::deviceTypePictures_data()
{
    QTest::addColumn<int>("type");
    for (int type = 0; type <= 255; ++type)
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type;
}

void TestPictures::deviceTypePictures()
{
    QFETCH(int, type);
    const QString fault = pictureFault(SensorListViewItem::getIconPath(type));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPictures::partitionStatePictures_data()
{
    QTest::addColumn<int>("state");
    for (int state = P_EVENT_NONE; state < P_EVENT_NUM; ++state)
        QTest::newRow(qPrintable(QStringLiteral("state %1").arg(state))) << state;
    QTest::newRow("state 65535") << int(P_EVENT_Align);
}

void TestPictures::partitionStatePictures()
{
    QFETCH(int, state);
    const QString fault = pictureFault(PartitionCommandLinkButton::getStatusImage(e_p_event(state)));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A picture in the resources that nothing names is a left-over.
void TestPictures::everyPictureIsNamed()
{
    QSet<QString> named;
    for (const QStringList &paths :
         {pathsInSources(), deviceTypePaths(), partitionStatePaths(), signalLevelPaths()}) {
        for (const QString &path : paths)
            named.insert(canonicalResourcePath(path));
    }
    QStringList unnamed;
    for (const QString &root : {QStringLiteral(":/images"), QStringLiteral(":/connectImages")}) {
        QDirIterator pictures(root, QDir::Files, QDirIterator::Subdirectories);
        while (pictures.hasNext()) {
            const QString path = pictures.next();
            if (!named.contains(path))
                unnamed << path;
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
}

QByteArray TestPictures::shapes(const QString &path)
{
    const QImage picture = resourceIcon(path).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QByteArray result(32 * 32, '\0');
    for (int y = 0; y < picture.height() && y < 32; ++y) {
        for (int x = 0; x < picture.width() && x < 32; ++x) {
            const QRgb p = picture.pixel(x, y);
            result[y * 32 + x] = char(qAlpha(p) < 128 ? 0 : (qGray(p) >= 190 ? 2 : 1));
        }
    }
    return result;
}

void TestPictures::statePicturesDifferInShape_data()
{
    QTest::addColumn<QStringList>("family");
    QStringList partitionStates = partitionStatePaths();
    partitionStates << QStringLiteral(":/images/siren.svg");
    partitionStates.removeDuplicates();
    QTest::newRow("partition states") << partitionStates;
    QTest::newRow("tile marks") << QStringList{QStringLiteral(":/images/disconnect.svg"),
                                               QStringLiteral(":/images/locked_gray.svg")};
    QTest::newRow("channel states") << QStringList{
        QStringLiteral(":/images/circle_green.svg"), QStringLiteral(":/images/circle_green_all.svg"),
        QStringLiteral(":/images/circle_red.svg"), QStringLiteral(":/images/circle_orange.svg"),
        QStringLiteral(":/images/circle_gray.svg")};
    QStringList levels = signalLevelPaths();
    levels.removeDuplicates();
    QTest::newRow("signal levels") << levels;
    QTest::newRow("checked input") << QStringList{QStringLiteral(":/images/correct.svg"),
                                                  QStringLiteral(":/images/incorrect.svg")};
    QTest::newRow("panes") << QStringList{QStringLiteral(":/images/eye_open.svg"),
                                          QStringLiteral(":/images/eye_closed.svg")};
}

// Two states of a family told apart by colour alone would look alike to a
// colour-blind installer or on a washed-out screen: their light, dark and
// empty areas differ in at least a fiftieth of the picture.
void TestPictures::statePicturesDifferInShape()
{
    QFETCH(QStringList, family);
    QVERIFY(family.size() >= 2);
    for (int i = 0; i < family.size(); ++i) {
        const QByteArray a = shapes(family.at(i));
        for (int j = i + 1; j < family.size(); ++j) {
            const QByteArray b = shapes(family.at(j));
            int differing = 0;
            for (int k = 0; k < a.size(); ++k)
                differing += a.at(k) != b.at(k) ? 1 : 0;
            QVERIFY2(differing * 50 >= a.size(),
                     qPrintable(QStringLiteral("%1 and %2 differ in %3 pixels")
                                    .arg(family.at(i), family.at(j))
                                    .arg(differing)));
        }
    }
}

MORVANE_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
