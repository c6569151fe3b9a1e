// Built-in pictures read once and shared, style sheets given only when
// they change, and validators shared by expression.

#include "pictures.h"
#include "resourceimages.h"
#include "restyle.h"
#include "sharedvalidator.h"
#include "testmain.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kSharedPicture = QStringLiteral(":/images/correct.svg");
// A drawn picture whose own size (32 x 32) is larger than the one asked for.
const QString kLargePicture = QStringLiteral(":/images/confirm.svg");
const QString kMissingPicture = QStringLiteral(":/images/no-such-picture.png");

// Counts the style changes a widget receives.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget *watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestSharedLooks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initPictures(); }
    void pictureReadOnce();
    void scaledPicture();
    void sharpOnScaledDisplay();
    void missingPicture();
    void restyleOnlyOnChange();
    void validatorSharedByExpression();

private:
    // The pixels of a picture in one format and at a ratio of 1, so that
    // pictures compare by the pixels they hold.
    static QImage pixels(const QPixmap &picture)
    {
        QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.0);
        return image;
    }
};

void TestSharedLooks::validatorSharedByExpression()
{
    const QRegularExpression digits(QStringLiteral("[0-9]{1,3}"));
    const QValidator *shared = sharedValidator(digits);
    QVERIFY(shared);
    QCOMPARE(shared->parent(), QCoreApplication::instance());
    // Another expression of the same pattern and options: the same validator.
    QCOMPARE(sharedValidator(QRegularExpression(QStringLiteral("[0-9]{1,3}"))), shared);
    // Other options or another pattern: another one.
    QVERIFY(sharedValidator(QRegularExpression(QStringLiteral("[0-9]{1,3}"), QRegularExpression::CaseInsensitiveOption))
            != shared);
    QVERIFY(sharedValidator(QRegularExpression(QStringLiteral("[a-f]+"))) != shared);

    // It checks as a validator of its own would.
    QRegularExpressionValidator own(digits);
    for (const QString &text : {QString(), QStringLiteral("7"), QStringLiteral("123"), QStringLiteral("1234"),
                                QStringLiteral("12a")}) {
        QString sharedText = text;
        QString ownText = text;
        int sharedPosition = 0;
        int ownPosition = 0;
        QCOMPARE(shared->validate(sharedText, sharedPosition), own.validate(ownText, ownPosition));
    }

    // Inputs using it come and go; it stays.
    const QPointer<const QValidator> kept(shared);
    {
        QLineEdit first;
        first.setValidator(shared);
        QLineEdit second;
        second.setValidator(shared);
        second.setText(QStringLiteral("12"));
        QVERIFY(second.hasAcceptableInput());
        second.setText(QStringLiteral("1234"));
        QVERIFY(!second.hasAcceptableInput());
    }
    QVERIFY(kept);
    QCOMPARE(sharedValidator(digits), shared);
}

void TestSharedLooks::pictureReadOnce()
{
    const QPixmap &first = resourcePixmap(kSharedPicture);
    QVERIFY(!first.isNull());
    // The same pixels as a picture read by its path.
    QCOMPARE(first.toImage(), QPixmap(kSharedPicture).toImage());
    // Asked again: the very same picture, not a new read.
    QCOMPARE(resourcePixmap(kSharedPicture).cacheKey(), first.cacheKey());
    const QIcon icon = resourceIcon(kSharedPicture);
    QVERIFY(!icon.isNull());
    QCOMPARE(resourceIcon(kSharedPicture).cacheKey(), icon.cacheKey());
    QCOMPARE(icon.pixmap(first.size()).toImage(), first.toImage());
}

void TestSharedLooks::scaledPicture()
{
    const QPixmap &full = resourcePixmap(kLargePicture);
    const QPixmap &small = resourcePixmap(kLargePicture, QSize(16, 16));
    QCOMPARE(full.size(), QSize(32, 32));
    QCOMPARE(small.size(), QSize(16, 16));
    // Drawn at the size asked for, not a copy of the large picture scaled
    // down pixel by pixel.
    QVERIFY(pixels(small) != pixels(full.scaled(16, 16, Qt::KeepAspectRatio, Qt::FastTransformation)));
    // The full picture is kept apart from its small one, each made once.
    QCOMPARE(resourcePixmap(kLargePicture).size(), full.size());
    QCOMPARE(resourcePixmap(kLargePicture, QSize(16, 16)).cacheKey(), small.cacheKey());
    // The shared icon draws the same pixels at that size.
    QCOMPARE(resourceIcon(kLargePicture).pixmap(16, 16).toImage(), small.toImage());
    // Aspect ratio kept: a wide box gets the picture at the box's height.
    QCOMPARE(resourcePixmap(kLargePicture, QSize(40, 20)).size(), QSize(20, 20));
}

void TestSharedLooks::sharpOnScaledDisplay()
{
    // At a device pixel ratio of 2 a 16 x 16 picture holds 32 x 32 pixels of
    // the drawing: those of the picture drawn at 32 x 32, not an enlarged
    // 16 x 16 one.
    const QPixmap &scaled = resourcePixmap(kLargePicture, QSize(16, 16), 2.0);
    QCOMPARE(scaled.devicePixelRatio(), 2.0);
    QCOMPARE(scaled.size(), QSize(32, 32));
    QCOMPARE(pixels(scaled), pixels(resourcePixmap(kLargePicture, QSize(32, 32), 1.0)));
    QVERIFY(pixels(scaled) != pixels(resourcePixmap(kLargePicture, QSize(16, 16), 1.0)
                                         .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    QCOMPARE(resourcePixmap(kLargePicture, QSize(16, 16), 2.0).cacheKey(), scaled.cacheKey());
    // An icon gives any size asked for from the drawing itself.
    QCOMPARE(resourceIcon(kLargePicture).actualSize(QSize(256, 256)), QSize(256, 256));
}

void TestSharedLooks::missingPicture()
{
    QVERIFY(resourcePixmap(kMissingPicture).isNull());
    QVERIFY(resourcePixmap(kMissingPicture, QSize(16, 16)).isNull());
    // No icon at all, as a button without a picture shows.
    QVERIFY(resourceIcon(kMissingPicture).isNull());
    QCOMPARE(resourceIcon(kMissingPicture).cacheKey(), QIcon().cacheKey());
}

void TestSharedLooks::restyleOnlyOnChange()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("text"), &window);
    auto *button = new QPushButton(QStringLiteral("button"), label);
    layout->addWidget(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StyleChanges labelChanges(label);
    StyleChanges childChanges(button);

    restyle(label, QStringLiteral("color: red"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: red"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    const int labelAfterFirst = labelChanges.count;
    const int childAfterFirst = childChanges.count;
    QVERIFY(labelAfterFirst > 0);
    QVERIFY(childAfterFirst > 0);

    // The same sheet again: nothing is restyled.
    restyle(label, QStringLiteral("color: red"));
    QCOMPARE(labelChanges.count, labelAfterFirst);
    QCOMPARE(childChanges.count, childAfterFirst);

    // Another one is given as before.
    restyle(label, QStringLiteral("color: black"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: black"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(labelChanges.count > labelAfterFirst);
    restyle(label, QString());
    QVERIFY(label->styleSheet().isEmpty());
}

QTEST_MAIN(TestSharedLooks)
#include "tst_sharedlooks.moc"
