#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

class BitfieldWidget;
class OutputMaskTimeEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// The time scale of the mask editor and the mask's duration.
namespace outputmask {

// The time slider runs over 896 positions whose step grows from 125 ms to 32 s.
constexpr int sliderMaximum = 895;
// The longest duration a mask holds: 255 periods of 32 s.
constexpr int maximumDurationMs = 8160000;

// The duration of a slider position in milliseconds.
int positionDuration(int position);
// The slider position of a duration (integer steps); a negative duration gives 0.
int durationPosition(int ms);
// The length of a period code 0 to 3 in milliseconds.
int periodLength(unsigned code);
// The mask's duration: its period count times its period length.
int maskDuration(const u_OutputsMaskExtend &mask);
// Sets the period count and code of mask for a duration: the shortest period
// whose count stays at most 255.
void setDuration(u_OutputsMaskExtend &mask, int ms);
// "0x" and the mask as eight lower-case hexadecimal digits.
QString rawText(const u_OutputsMaskExtend &mask);

} // namespace outputmask

// Edits one switching mask: its duration (a time on the slider's scale), end
// state, volume and modulation, its 16-step on/off pattern and its raw
// hexadecimal form, which can also be typed. The owner loads a mask with
// setMask and reads the edited one with mask(); the mask is rebuilt from the
// inputs whenever one of them changes.
class MaskEditWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit MaskEditWidget(QWidget *parent = nullptr);

    u_OutputsMaskExtend mask() const { return m_mask; }
    void setMask(const u_OutputsMaskExtend &mask);
    // Shows or hides the volume and modulation inputs; their bits stay.
    void setVisibleVolumeControl(bool visible);

    OutputMaskTimeEdit *timeEdit() const { return teTime; }
    QSlider *timeSlider() const { return hsTime; }
    QSlider *volumeSlider() const { return hsVolume; }
    QCheckBox *endStateBox() const { return cbEndState; }
    QCheckBox *modulationBox() const { return cbModulation; }
    BitfieldWidget *patternWidget() const { return bitsWidget; }
    QLineEdit *rawEdit() const { return leRaw; }

public slots:
    void recalcMask();
    void timeSliderChanged();
    void timeEditChanged();
    void rawMaskEdited();

private:
    void showRaw();

    u_OutputsMaskExtend m_mask{};
    bool lockRaw = false;

    OutputMaskTimeEdit *teTime;
    QSlider *hsTime;
    QLabel *lblVolume;
    QSlider *hsVolume;
    QCheckBox *cbEndState;
    QCheckBox *cbModulation;
    QLabel *lbModulation;
    BitfieldWidget *bitsWidget;
    QLineEdit *leRaw;
};
