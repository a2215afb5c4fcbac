// libFuzzer target: any bytes as a DXF drawing or block library (checkDxf).
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = boxcraft::fuzz::checkDxf(bytes)) {
        std::fprintf(stderr, "dxf: %s\n", broken);
        std::abort();
    }
    return 0;
}
