#pragma once

#include <QString>

namespace boxcraft::cli {

// Ctrl-C (SIGINT), SIGTERM and SIGHUP end boxcraft-cli cleanly. The signals are blocked in every
// thread (the database engine's included, whose own handlers would run its shutdown under the
// running command and crash it) and taken by one thread of this program's, which removes the
// run's folder (the catalogue copy) and the private runtime folder, says so on standard error
// and ends the program with the usual status: 128 + the signal (130, 143, 129).
// install() comes first in main, before any thread is started.
void installInterruptHandling();

// The folder removed when a signal ends the run; empty: none.
void removeOnInterrupt(const QString& folder);

} // namespace boxcraft::cli
