// Multi-image files: the reader fails only by its exceptions, and the images
// it accepts are written as one file and read back in the same number.
#include "firmwarelib.h"
#include "xova.h"

#include <cstdint>
#include <cstdlib>

// A broken property is a crash, so that libFuzzer keeps the input.
#define CHECK(condition) ((condition) ? void(0) : std::abort())

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    QList<std::shared_ptr<XOVA>> list;
    try {
        list = Firmware::loadMultiXOVAText(text, false);
    } catch (const xova_exception &) {
        return 0;
    }
    for (const auto &x : list)
        if (x->header().type == 59)
            return 0;   // web data lines are stored as they stand
    XOVAOptions options{QString()};
    options.overrideCRC = size % 2 == 1;
    const QByteArray written = Firmware::multiXOVAText(options, list);
    QList<std::shared_ptr<XOVA>> back;
    try {
        back = Firmware::loadMultiXOVAText(written, false);
    } catch (const xova_exception &) {
        CHECK(false);
    }
    CHECK(back.size() == list.size());
    for (int i = 0; i < list.size(); ++i)
        CHECK(back[i]->getRawData() == list[i]->getRawData());
    return 0;
}
