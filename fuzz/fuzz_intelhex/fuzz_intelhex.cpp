// Intel HEX text: the reader leaves a consistent image, what it writes reads
// back to the same bytes, and the container import fails only by its
// exceptions.
#include "intelhex.h"
#include "xova.h"

#include <cstdint>
#include <cstdlib>

// A broken property is a crash, so that libFuzzer keeps the input.
#define CHECK(condition) ((condition) ? void(0) : std::abort())
#include <vector>

using IntelHexNS::IntelHex;

namespace {

bool hasOverlaps(const IntelHex &image)
{
    uint64_t held = 0;
    for (const auto &b : image.blocks())
        held += b->length();
    uint64_t covered = 0;
    for (const auto &r : image.setRanges())
        covered += r.second - r.first;
    return held != covered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    IntelHex image;
    image.loads(text);
    for (const auto &b : image.blocks()) {
        CHECK(b->length() > 0);
        CHECK(b->end() <= (uint64_t(1) << 32));
    }

    IntelHex fromVector;
    fromVector.loadFromVector(std::vector<uint8_t>(data, data + size));

    if (image.state() != IntelHex::SUCCESS)
        return 0;

    if (!hasOverlaps(image)) {
        image.setLineWidth(1 + (size % 40));
        std::vector<uint8_t> out;
        image.saveToVector(out);
        IntelHex back;
        CHECK(back.loadFromVector(out) == IntelHex::SUCCESS);
        CHECK(back.setRanges() == image.setRanges());
        for (const auto &r : image.setRanges())
            for (uint64_t a = r.first; a < r.second; ++a)
                CHECK(back.get(uint32_t(a)) == image.get(uint32_t(a)));
    }

    try {
        XOVA::fromHexImage(image, QStringLiteral("fuzz.hex"), 0, int(size % 300), 0xFF, GostEncryptionOptions());
    } catch (const xova_exception &) {
    }

    // Erasing a range leaves no byte of it behind.
    if (size >= 8) {
        const uint32_t from = image.minAddress() + (data[0] | data[1] << 8);
        const uint32_t count = data[2] | data[3] << 8;
        image.erase(from, count);
        for (uint64_t a = from; a < uint64_t(from) + count && a < (uint64_t(1) << 32); ++a) {
            uint8_t v;
            CHECK(!image.isSet(uint32_t(a), v));
        }
    }
    return 0;
}
