#include "simcontrol.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace simcontrol {

namespace {

void wipeBytes(void *data, std::size_t size)
{
    // Volatile writes, so that the compiler cannot drop them as dead stores.
    volatile auto *p = static_cast<volatile uint8_t *>(data);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

template <std::size_t N>
void copyCode(uint8_t (&field)[N], const QString &code)
{
    QByteArray utf8 = code.toUtf8();
    std::memcpy(field, utf8.constData(), std::min<std::size_t>(N, std::size_t(utf8.size())));
    wipeBytes(utf8.data(), std::size_t(utf8.size()));
}

} // namespace

s_SimcardControl make(e_SimcardControlCommand command, int sim, const QString &pin, const QString &puk)
{
    s_SimcardControl control;
    std::memset(static_cast<void *>(&control), 0, sizeof control);
    control.command = command;
    control.NumberSIM = sim == 1 ? GSM_SIM2 : GSM_SIM1;
    copyCode(control.PIN, pin);
    copyCode(control.PUK, puk);
    return control;
}

void wipe(s_SimcardControl &control)
{
    wipeBytes(control.PIN, sizeof control.PIN);
    wipeBytes(control.PUK, sizeof control.PUK);
}

void wipe(QString &text)
{
    // Only this copy: the text may share its characters with no other.
    text.detach();
    std::fill(text.begin(), text.end(), QChar(0));
    text.clear();
}

} // namespace simcontrol
