// libFuzzer target: any bytes as the text of a draw-object command (checkDrawObjectText).
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = boxcraft::fuzz::checkDrawObjectText(bytes)) {
        std::fprintf(stderr, "draw-object text: %s\n", broken);
        std::abort();
    }
    return 0;
}
