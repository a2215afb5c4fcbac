// libFuzzer target: any bytes as a configuration file (checkConfigurationFile).
#include "ConfigurationFileChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken property prints its reason and aborts, so the input is recorded as a crash. Returning 0
// lets the run go on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = boxcraft::fuzz::checkConfigurationFile(bytes)) {
        std::fprintf(stderr, "configuration file: %s\n", broken);
        std::abort();
    }
    return 0;
}
