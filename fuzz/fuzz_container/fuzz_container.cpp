// Container files: the reader fails only by its exceptions, and a container
// it accepts is written and read back to the same blocks and flat image.
#include "xova.h"

#include <cstdint>
#include <cstdlib>

// A broken property is a crash, so that libFuzzer keeps the input.
#define CHECK(condition) ((condition) ? void(0) : std::abort())

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    std::shared_ptr<XOVA> x;
    try {
        x = XOVA::fromXOVAText(text, size % 2 == 1);
    } catch (const xova_exception &) {
        return 0;
    }
    CHECK(x != nullptr);
    const QByteArray flat = x->getRawData();
    if (!flat.isEmpty())
        CHECK(uint64_t(x->maxAddress()) - x->minAddress() + 1 == uint64_t(flat.size()));
    x->description();
    x->compressedXovaLength();

    if (x->header().type == 59)
        return 0;   // web data lines are stored as they stand
    const QByteArray written = x->containerText(XOVAOptions(QString()));
    std::shared_ptr<XOVA> y;
    try {
        y = XOVA::fromXOVAText(written, false);
    } catch (const xova_exception &) {
        CHECK(false);
    }
    CHECK(y->blocks().size() == x->blocks().size());
    for (int i = 0; i < x->blocks().size(); ++i) {
        CHECK(y->blocks()[i]->address() == x->blocks()[i]->address());
        CHECK(y->blocks()[i]->data() == x->blocks()[i]->data());
    }
    CHECK(y->getRawData() == flat);

    if (flat.size() <= (1 << 20)) {
        IntelHexNS::IntelHex image;
        x->toHex(image);
        CHECK(image.size() + 1 == uint32_t(flat.size()) || flat.size() <= 1);
    }
    return 0;
}
