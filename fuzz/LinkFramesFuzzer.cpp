// libFuzzer target: any bytes as what arrives on the link, cut into reads (checkLinkFrames).
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = boxcraft::fuzz::checkLinkFrames(bytes)) {
        std::fprintf(stderr, "link frames: %s\n", broken);
        std::abort();
    }
    return 0;
}
