/*
 * Converts an output control program between its binary record and a flat JSON object. toObject()
 * writes the blocks for standard events, regulation and external control whatever the mode is, so
 * the settings of modes not in use survive a save and load. apply() goes the other way over an
 * existing program, choosing between two generations of key names, and fromObject() runs it over a
 * zeroed one. Both directions must name the same keys for the V200 form.
 */
#include "outputprogramjson.h"

#include "jsonread.h"

namespace outputProgramJson {

namespace {

int signed32(uint32_t word)
{
    // The bits are kept and only the sign changes: 0xFFFFFFFF is written as -1 and 0x80000000 as
    // -2147483648.
    return int(int32_t(word));
}

template <class F, class W>
int bit(W word)
{
    return int(F::get(word));
}

uint32_t word(const QJsonObject &object, const char *key)
{
    // Reverses signed32(): -1 becomes 0xFFFFFFFF again. The number must lie in the signed 32-bit
    // range, so 4294967295 reads as 0.
    return uint32_t(jsonRead::integer(object, key));
}

} // namespace

QJsonObject toObject(const s_OutputModeSett &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("Mode"), int(p.Mode));
    o.insert(QStringLiteral("FireMask"), signed32(p.Norm.OutMask.FireMask.UI32));
    o.insert(QStringLiteral("AlarmMask"), signed32(p.Norm.OutMask.AlarmMask.UI32));
    o.insert(QStringLiteral("TakeOnMask"), signed32(p.Norm.OutMask.TakeOnMask.UI32));
    o.insert(QStringLiteral("NotTakeMask"), signed32(p.Norm.OutMask.NotTakeMask.UI32));
    o.insert(QStringLiteral("TakeOffMask"), signed32(p.Norm.OutMask.TakeOffMask.UI32));
    o.insert(QStringLiteral("WaterLeakage"), signed32(p.Norm.OutMask.WaterLeakage.UI32));
    o.insert(QStringLiteral("OutEventsToJournal"), bit<s_EventsOutMode::OutEventsToJournal>(p.Norm.flags));
    o.insert(QStringLiteral("EnableEvents"), signed32(p.Norm.EnableEvents.all));
    o.insert(QStringLiteral("SelectedPartitions"), signed32(p.Norm.SelectedPartitions));
    o.insert(QStringLiteral("tactic"), int(p.Norm.tactic));
    o.insert(QStringLiteral("Hyst"), int(p.TempHumidCo.Hyst));
    // The set point is written here as the raw number held in the record; a caller may replace
    // this key, as the "outs" writer of the private settings does.
    o.insert(QStringLiteral("IntTempRef"), int(p.TempHumidCo.Ref));
    o.insert(QStringLiteral("RefSensAddr"), int(p.TempHumidCo.RefSensAddr));
    o.insert(QStringLiteral("InversionOut"), bit<s_OutTempHumidCoSett::InversionOut>(p.TempHumidCo.flags));
    o.insert(QStringLiteral("FeedbackSensAddr"), int(p.TempHumidCo.FeedbackSensAddr));
    o.insert(QStringLiteral("EnableMask"), signed32(p.ExtCtrl.Enable.UI32));
    o.insert(QStringLiteral("DisableMask"), signed32(p.ExtCtrl.Disable.UI32));
    o.insert(QStringLiteral("OutGroupNumber"), int(p.ExtCtrl.OutGroupNumber));
    o.insert(QStringLiteral("AllowSmsControl"), bit<s_OutExtCtrlSett::AllowSmsControl>(p.ExtCtrl.flags));
    o.insert(QStringLiteral("AllowCallControl"), bit<s_OutExtCtrlSett::AllowCallControl>(p.ExtCtrl.flags));
    o.insert(QStringLiteral("AllowKeychainControl"),
             bit<s_OutExtCtrlSett::AllowKeychainControl>(p.ExtCtrl.flags));
    return o;
}

void apply(s_OutputModeSett &p, const QJsonObject &o, Keys keys)
{
    // Only the key names differ between the generations, apart from "tactic"; the fields they fill
    // are the same.
    const bool v102 = keys == Keys::V102;
    s_OutputsMasks &masks = p.Norm.OutMask;
    // Narrow fields keep the low bits of the number without a range check, so 65537 in a 16-bit
    // field is stored as 1.
    p.Mode = e_OutMode(uint16_t(word(o, "Mode")));
    masks.FireMask.UI32 = word(o, v102 ? "OutMaskFireMask" : "FireMask");
    masks.AlarmMask.UI32 = word(o, v102 ? "OutMaskAlarmMask" : "AlarmMask");
    masks.TakeOnMask.UI32 = word(o, v102 ? "OutMaskTakeOnMask" : "TakeOnMask");
    masks.NotTakeMask.UI32 = word(o, v102 ? "OutMaskNotTakeMask" : "NotTakeMask");
    masks.TakeOffMask.UI32 = word(o, v102 ? "OutMaskTakeOffMask" : "TakeOffMask");
    masks.WaterLeakage.UI32 = word(o, v102 ? "OutMaskWaterLeakage" : "WaterLeakage");
    // Flag bits are set within the existing byte, so its bits without a key keep their values.
    p.Norm.flags = s_EventsOutMode::OutEventsToJournal::set(p.Norm.flags, word(o, "OutEventsToJournal"));
    p.Norm.EnableEvents.all = word(o, "EnableEvents");
    p.Norm.SelectedPartitions = word(o, "SelectedPartitions");
    // V102 files have no such key, and reading it would reset the held tactic to zero.
    if (!v102)
        p.Norm.tactic = e_OutTacticType(uint8_t(word(o, "tactic")));
    p.TempHumidCo.Hyst = uint16_t(word(o, "Hyst"));
    // The two casts bring the sign back: -50 is read as 0xFFFFFFCE, cut to 0xFFCE and stored as
    // -50.
    p.TempHumidCo.Ref = int16_t(uint16_t(word(o, v102 ? "Ref" : "IntTempRef")));
    p.TempHumidCo.RefSensAddr = uint16_t(word(o, "RefSensAddr"));
    p.TempHumidCo.flags = s_OutTempHumidCoSett::InversionOut::set(p.TempHumidCo.flags, word(o, "InversionOut"));
    p.TempHumidCo.FeedbackSensAddr = uint16_t(word(o, "FeedbackSensAddr"));
    // In V102 files "Enable" and "Disable" are 32-bit masks of the external control block, not
    // switches for the output.
    p.ExtCtrl.Enable.UI32 = word(o, v102 ? "Enable" : "EnableMask");
    p.ExtCtrl.Disable.UI32 = word(o, v102 ? "Disable" : "DisableMask");
    p.ExtCtrl.OutGroupNumber = uint8_t(word(o, "OutGroupNumber"));
    // Each call works on the result of the one before, so the three bits add up and the byte is
    // stored once.
    uint8_t flags = p.ExtCtrl.flags;
    flags = s_OutExtCtrlSett::AllowSmsControl::set(flags, word(o, "AllowSmsControl"));
    flags = s_OutExtCtrlSett::AllowCallControl::set(flags, word(o, "AllowCallControl"));
    flags = s_OutExtCtrlSett::AllowKeychainControl::set(flags, word(o, "AllowKeychainControl"));
    p.ExtCtrl.flags = flags;
}

s_OutputModeSett fromObject(const QJsonObject &object, Keys keys)
{
    s_OutputModeSett program;
    // Clearing first gives fields without a key a defined value; with V102 keys this includes the
    // tactic, which apply() then skips.
    std::memset(&program, 0, sizeof program);
    apply(program, object, keys);
    return program;
}

} // namespace outputProgramJson
