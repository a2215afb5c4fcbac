#pragma once

#include <QByteArrayView>

// The property the configuration file's fuzz target checks on every input, shared with the
// regression test that feeds its seeds and every input it ever broke on
// (tests/configuration/ConfigurationFuzzRegressionTest.cpp).
namespace boxcraft::fuzz {

// Any bytes as a configuration file. A refused file says why; a file that is read writes (with
// either decimal separator) a document that reads back to the same configuration, with nothing
// skipped, and writing that again gives the same bytes. Returns what is broken, or null.
const char* checkConfigurationFile(QByteArrayView bytes);

} // namespace boxcraft::fuzz
