/*
 * Converts a switching mask between its 32-bit value and the inputs that edit it. The functions in
 * outputmask map slider positions to durations, and durations to a period count and code. Input on
 * the slider, check boxes, volume or pattern ends in recalcMask, which rebuilds m_mask and shows
 * its hexadecimal text. setMask goes the other way and fills the inputs from a mask; typed
 * hexadecimal text enters through it too. The mask's duration is read from the time edit, so the
 * slider has to write there before the mask is rebuilt.
 */
#include "maskeditwidget.h"

#include "bitfieldwidget.h"
#include "hinttables.h"
#include "logger.h"
#include "outputmasktimeedit.h"
#include "settingspagelayout.h"
#include "sharedvalidator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTime>

namespace outputmask {

namespace {
// The period lengths in milliseconds, in the order of codes 0 to 3. Each is also the step of one
// stretch of the slider.
constexpr int period1s = 1000;
constexpr int period8s = 8000;
constexpr int period32s = 32000;
constexpr int shortPeriod = 125;
// Where each step of the scale begins: position and duration.
constexpr int pos1s = 256, ms1s = 32000;
// Each start follows from the one before: 224 steps of 1 s after position 256 give position 480
// and 32000 + 224000 = 256000 ms. Changing one of these constants alone would make the scale jump.
constexpr int pos8s = 480, ms8s = 256000;
constexpr int pos32s = 704, ms32s = 2048000;
} // namespace

// At a boundary both neighbouring formulas agree, so the scale has no gap. Position 300 gives 44 *
// 1000 + 32000 = 76000 ms, and 895 gives 191 * 32000 + 2048000 = 8160000 ms.
int positionDuration(int p)
{
    if (p <= pos1s)
        return p * shortPeriod;
    if (p <= pos8s)
        return (p - pos1s) * period1s + ms1s;
    if (p <= pos32s)
        return (p - pos8s) * period8s + ms8s;
    return (p - pos32s) * period32s + ms32s;
}

// Undoes positionDuration. A duration between two positions drops to the lower one, since the
// division truncates: 33500 ms gives 1500 / 1000 + 256 = 257, which stands for 33000 ms. The
// result has no upper limit here.
int durationPosition(int t)
{
    if (t < 0)
        return 0;
    if (t <= ms1s)
        return t / shortPeriod;
    if (t <= ms8s)
        return (t - ms1s) / period1s + pos1s;
    if (t <= ms32s)
        return (t - ms8s) / period8s + pos8s;
    return (t - ms32s) / period32s + pos32s;
}

int periodLength(unsigned code)
{
    static const int lengths[] = {shortPeriod, period1s, period8s, period32s};
    // Only the low two bits count, so the index stays inside the table whatever the caller passes.
    return lengths[code & 3u];
}

int maskDuration(const u_OutputsMaskExtend &mask)
{
    return int(u_OutputsMaskExtend::PeriodsCount::get(mask.UI32))
        * periodLength(u_OutputsMaskExtend::PeriodsDiscrete::get(mask.UI32));
}

void setDuration(u_OutputsMaskExtend &mask, int t)
{
    // The counts round up by the scale's offsets, so that every position of
    // the scale lands on its duration exactly.
    const int counts[] = {t / shortPeriod, (t + pos1s) / period1s, (t + pos8s) / period8s,
                          (t + pos32s) / period32s};
    // A negative duration leaves both at 0, which clears the count and the code in the mask.
    unsigned code = 0;
    int count = 0;
    if (t >= 0) {
        // Code 3 is the fallback if no count fits. The loop takes the first that does: 31875 ms is
        // 255 periods of 125 ms, but 32000 ms would need 256 and so becomes 32 periods of 1 s.
        code = 3;
        count = counts[3];
        for (unsigned c = 0; c < 4; ++c) {
            if (counts[c] <= 255) {
                code = c;
                count = counts[c];
                break;
            }
        }
        // Takes effect only when even 32 s periods would number more than 255; the duration is
        // then cut to 8160000 ms.
        if (count > 255)
            count = 255;
    }
    mask.UI32 = u_OutputsMaskExtend::PeriodsCount::set(mask.UI32, uint32_t(count));
    mask.UI32 = u_OutputsMaskExtend::PeriodsDiscrete::set(mask.UI32, code);
}

QString rawText(const u_OutputsMaskExtend &mask)
{
    return QStringLiteral("0x%1").arg(mask.UI32, 8, 16, QLatin1Char('0'));
}

} // namespace outputmask

MaskEditWidget::MaskEditWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("MaskEditWidget"));
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *lblTime = new QLabel(tr("Time:"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    teTime = new OutputMaskTimeEdit(this);
    teTime->setObjectName(QStringLiteral("teTime"));
    teTime->setDisplayFormat(tr("H:mm:ss.zzz"));
    teTime->setMaximumTime(QTime(0, 0).addMSecs(outputmask::maximumDurationMs));
    teTime->setTime(QTime(0, 0));
    grid->addWidget(lblTime, 0, 0);
    grid->addWidget(teTime, 0, 1);
    grid->addWidget(settingspage::hintLabel(this, QStringLiteral("lbTime"), s_SoundLightNormSett_comment.Time), 0, 2);

    hsTime = new QSlider(Qt::Horizontal, this);
    hsTime->setObjectName(QStringLiteral("hsTime"));
    // The scale's last step ends at the time edit's maximum.
    const int maxMs = QTime(0, 0).msecsTo(teTime->maximumTime());
    // With the maximum of 8160000 ms this is 6112000 / 32000 + 704 = 895. The literals repeat
    // ms32s, period32s and pos32s, so a change to the scale must be made here as well.
    hsTime->setRange(0, (maxMs - 2048000) / 32000 + 704);
    grid->addWidget(hsTime, 1, 0, 1, 3);

    lblVolume = new QLabel(tr("Volume:"), this);
    lblVolume->setObjectName(QStringLiteral("lblVolume"));
    hsVolume = new QSlider(Qt::Horizontal, this);
    hsVolume->setObjectName(QStringLiteral("hsVolume"));
    hsVolume->setRange(0, 15);
    hsVolume->setPageStep(3);
    grid->addWidget(lblVolume, 2, 0);
    grid->addWidget(hsVolume, 2, 1);

    cbEndState = new QCheckBox(tr("End state"), this);
    cbEndState->setObjectName(QStringLiteral("cbEndState"));
    grid->addWidget(cbEndState, 3, 0, 1, 2);
    grid->addWidget(
        settingspage::hintLabel(this, QStringLiteral("lbEndState"), s_SoundLightNormSett_comment.EndState), 3, 2);

    cbModulation = new QCheckBox(tr("Modulation"), this);
    cbModulation->setObjectName(QStringLiteral("cbModulation"));
    lbModulation =
        settingspage::hintLabel(this, QStringLiteral("lbModulation"), s_SoundLightNormSett_comment.Modulation);
    grid->addWidget(cbModulation, 4, 0, 1, 2);
    grid->addWidget(lbModulation, 4, 2);

    auto *lblMask = new QLabel(tr("Mask:"), this);
    lblMask->setObjectName(QStringLiteral("lblMask"));
    bitsWidget = new BitfieldWidget(this);
    bitsWidget->setObjectName(QStringLiteral("bitsWidget"));
    bitsWidget->setBitCount(16);
    bitsWidget->setRowCount(1);
    bitsWidget->setBitWidth(10);
    bitsWidget->setBitHeight(10);
    grid->addWidget(lblMask, 5, 0);
    grid->addWidget(bitsWidget, 5, 1);
    grid->addWidget(
        settingspage::hintLabel(this, QStringLiteral("lbBitsWidget"), s_SoundLightNormSett_comment.OutMask), 5, 2);

    auto *lblRawData = new QLabel(tr("Raw data:"), this);
    lblRawData->setObjectName(QStringLiteral("lblRawData"));
    leRaw = new QLineEdit(this);
    leRaw->setObjectName(QStringLiteral("leRaw"));
    // The prefix is optional. Fewer than eight digits count as unfinished input, not as wrong
    // input, so the field accepts them and the mask follows while the user types.
    static const QRegularExpression raw(QStringLiteral("0?x?[0-9a-fA-F]{8}"));
    leRaw->setValidator(sharedValidator(raw));
    grid->addWidget(lblRawData, 6, 0);
    grid->addWidget(leRaw, 6, 1);

    setTabOrder(teTime, hsTime);
    setTabOrder(hsTime, hsVolume);
    setTabOrder(hsVolume, cbModulation);
    setTabOrder(cbModulation, leRaw);

    connect(bitsWidget, &BitfieldWidget::bitsChanged, this, &MaskEditWidget::recalcMask);
    connect(cbEndState, &QCheckBox::toggled, this, &MaskEditWidget::recalcMask);
    connect(cbModulation, &QCheckBox::toggled, this, &MaskEditWidget::recalcMask);
    connect(hsVolume, &QSlider::valueChanged, this, &MaskEditWidget::recalcMask);
    connect(hsTime, &QSlider::valueChanged, this, &MaskEditWidget::timeSliderChanged);
    // textEdited reports only typing, so the setText in showRaw does not come back as input.
    connect(leRaw, &QLineEdit::textEdited, this, &MaskEditWidget::rawMaskEdited);
    // Stepping moves the slider instead of the time, so one step is 125 ms, 1 s, 8 s or 32 s
    // depending on the position.
    connect(teTime, &OutputMaskTimeEdit::stepDownPressed, this, [this] { hsTime->setValue(hsTime->value() - 1); });
    connect(teTime, &OutputMaskTimeEdit::stepUpPressed, this, [this] { hsTime->setValue(hsTime->value() + 1); });
}

void MaskEditWidget::setVisibleVolumeControl(bool visible)
{
    lblVolume->setVisible(visible);
    hsVolume->setVisible(visible);
    cbModulation->setVisible(visible);
    lbModulation->setVisible(visible);
}

void MaskEditWidget::timeSliderChanged()
{
    // The time must be set before recalcMask, which reads the duration from the time edit and not
    // from the slider.
    teTime->setTime(QTime(0, 0).addMSecs(outputmask::positionDuration(hsTime->value())));
    recalcMask();
}

void MaskEditWidget::timeEditChanged()
{
    const QTime time = teTime->time();
    const int ms = time.isValid() ? QTime(0, 0).msecsTo(time) : -1;
    // Without the block the slider would run timeSliderChanged and round the time to its own
    // position, turning 33.5 s into 33 s.
    QSignalBlocker block(hsTime);
    hsTime->setValue(outputmask::durationPosition(ms));
}

void MaskEditWidget::recalcMask()
{
    const QTime time = teTime->time();
    // The count and code are chosen anew even if another input changed. A loaded mask of 10
    // periods of 1 s becomes 80 periods of 125 ms, which is the same duration.
    outputmask::setDuration(m_mask, time.isValid() ? QTime(0, 0).msecsTo(time) : -1);
    using M = u_OutputsMaskExtend;
    m_mask.UI32 = M::FinalState::set(m_mask.UI32, cbEndState->isChecked() ? 1u : 0u);
    m_mask.UI32 = M::Modulation::set(m_mask.UI32, cbModulation->isChecked() ? 1u : 0u);
    m_mask.UI32 = M::OutMaskHex::set(m_mask.UI32, uint32_t(bitsWidget->asInt() & 0xFFFFu));
    m_mask.UI32 = M::Volume::set(m_mask.UI32, uint32_t(hsVolume->value()));
    showRaw();
}

void MaskEditWidget::showRaw()
{
    // While the user types, the text is left alone; otherwise a half-typed "0x1f" would at once
    // become "0x0000001f".
    if (!lockRaw)
        leRaw->setText(outputmask::rawText(m_mask));
}

void MaskEditWidget::setMask(const u_OutputsMaskExtend &mask)
{
    using M = u_OutputsMaskExtend;
    // Without these blockers the first check box to change would run recalcMask, which would
    // overwrite m_mask with the old time and volume still in the inputs.
    QSignalBlocker b1(cbEndState), b2(cbModulation), b3(teTime), b4(hsTime), b5(hsVolume), b6(leRaw);
    m_mask = mask;
    cbEndState->setChecked(M::FinalState::get(mask.UI32) != 0);
    cbModulation->setChecked(M::Modulation::get(mask.UI32) != 0);
    hsVolume->setValue(int(M::Volume::get(mask.UI32)));
    bitsWidget->setBits(uint64_t(M::OutMaskHex::get(mask.UI32)));
    teTime->setTime(QTime(0, 0).addMSecs(outputmask::maskDuration(mask)));
    // Reads the time just set and moves the slider to match, so it has to come after setTime.
    timeEditChanged();
    showRaw();
}

void MaskEditWidget::rawMaskEdited()
{
    lockRaw = true;
    QString text = leRaw->text();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    else if (text.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        text = text.mid(1);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // Text that is empty after the prefix, or is no 32-bit hexadecimal number, leaves m_mask at
    // its last good value. setMask receives m_mask itself here, so its parameter and the member
    // are the same object.
    if (ok) {
        m_mask.UI32 = value;
        setMask(m_mask);
    } else if (logg) {
        logg->error(this, QStringLiteral("Bad mask"));
    }
    lockRaw = false;
}
